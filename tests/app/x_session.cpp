/*
 * Drives the desktop through child processes: Xvfb provides the display, and xdotool and xwininfo
 * are run afresh for each query or input, so every answer is the state at that moment. Window ids
 * travel between the functions as the text the tools print. The server has to be up before the
 * tools, the screenshots or the game can reach it, and a failed tool shows as an empty or false
 * result.
 */
#include "x_session.h"

#include <csignal>
#include <sys/prctl.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>

void StartChild(QProcess& process, const QString& program, const QStringList& args) {
    // The modifier runs in the child between fork and exec, and the setting survives the exec of
    // an ordinary program, so the kernel sends SIGTERM even if the test crashes without cleaning
    // up.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, args);
}

void StopChild(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // A child that ignores SIGTERM holds the test for at most about four seconds: three here and
    // one after the kill.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

QString XServer::Start(const QString& screen) {
    m_server.setStandardErrorFile(QProcess::nullDevice());
    StartChild(m_server, "Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    // With -displayfd 1 the server writes its display number to standard output once it is ready.
    // Waiting for the full line both learns the number and delays clients until they can connect.
    while (!m_server.canReadLine())
        if (!m_server.waitForReadyRead(10000))
            return {};
    return ":" + QString::fromLatin1(m_server.readLine()).trimmed();
}

QString RunTool(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    // waitForFinished is also false when the program could not be started, so a tool that isn't
    // installed gives the same empty result.
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool Xdotool(const QStringList& args) {
    QProcess tool;
    tool.start("xdotool", args);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

QStringList WindowsNamed(const QString& name) {
    // The search takes a regular expression; the anchors keep longer titles out, but special
    // characters in `name` would still act as a pattern.
    const QString out = RunTool("xdotool", {"search", "--name", "^" + name + "$"});
    return out.split('\n', Qt::SkipEmptyParts);
}

QRect WindowRect(const QString& id) {
    const QString info = RunTool("xwininfo", {"-id", id});
    auto number = [&info](const char* label) {
        const QRegularExpression pattern(QString(label) + ":\\s+(-?\\d+)");
        // A label that isn't found captures nothing and counts as 0.
        return pattern.match(info).captured(1).toInt();
    };
    if (info.isEmpty())
        return {};
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

bool IsViewable(const QString& id) {
    return RunTool("xwininfo", {"-id", id}).contains("Map State: IsViewable");
}

QStringList WindowsInside(const QRect& panel, const QString& name) {
    const QString tree = RunTool("xwininfo", {"-root", "-tree"});
    // '0x1234 "name": (...)  22x22+0+0  +980+5': size, place in the parent, absolute place.
    static const QRegularExpression line(
        "(0x[0-9a-f]+) "
        "\"([^\"]*)\".*\\s(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)\\s*$",
        QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = line.globalMatch(tree); it.hasNext();) {
        const auto m = it.next();
        const QRect rect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                         m.captured(4).toInt());
        // For the sample line above, the rectangle is (980, 5, 22, 22). IsViewable comes last
        // because it starts another process, which the cheaper tests spare for most windows.
        if (m.captured(2) == name && panel.contains(rect) && IsViewable(m.captured(1)))
            found << m.captured(1);
    }
    return found;
}

QImage Screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

GameProcess::GameProcess(const QString& program, const EnvironmentEdit& edit, bool capture,
                         const QStringList& launcher) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", m_home.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orba-no-bus");
    if (edit)
        edit(env);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(capture ? QProcess::SeparateChannels
                                            : QProcess::ForwardedChannels);
    if (launcher.isEmpty())
        StartChild(m_process, program, {});
    else
        StartChild(m_process, launcher.first(), launcher.mid(1) << program);
}
