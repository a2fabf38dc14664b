#pragma once
// A desktop of the end-to-end tests' own: an X server on a free display, helper programs that
// die with the test, the pointer driven by xdotool and windows' map state read by xwininfo.

#include <csignal>
#include <sys/prctl.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

// Starts `program`, to be ended by the kernel should this test die first.
inline void StartChild(QProcess& process, const QString& program, const QStringList& args) {
    if (program != "Xvfb")
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, args);
}

inline void StopChild(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

// Xvfb on a display number it picks itself, so tests can run side by side.
class XServer {
public:
    ~XServer() { StopChild(server_); }
    // The display name (":N"); empty when the server did not come up.
    QString Start() {
        server_.setStandardErrorFile(QProcess::nullDevice());
        StartChild(server_, "Xvfb",
                   {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        while (!server_.canReadLine())
            if (!server_.waitForReadyRead(10000))
                return {};
        return ":" + QString::fromLatin1(server_.readLine()).trimmed();
    }

private:
    QProcess server_;
};

// Runs xdotool with `args`; true when it succeeded.
inline bool Xdotool(const QStringList& args) {
    QProcess tool;
    tool.start("xdotool", args);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

// True when the X server shows the window: it and all its ancestors are mapped.
inline bool IsViewable(WId window) {
    QProcess tool;
    tool.start("xwininfo", {"-id", QString::number(window)});
    return window != 0 && tool.waitForFinished(5000) &&
           tool.readAllStandardOutput().contains("Map State: IsViewable");
}
