#include "platform/wnd/app_display_loss.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler g_previous = nullptr;
void (*g_keep)() = nullptr;

// The program's name for the one line; never destroyed, as Qt may report the loss while the
// program's statics are being destroyed.
std::string& ProgramName() {
    static auto& name = *new std::string;
    return name;
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = message.toLocal8Bit();
    if (!IsDisplayLossReport(text.constData())) {
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    // Qt's event-reading thread and the GUI thread may both find the connection broken: the
    // first says so and ends the program, the other waits for that end.
    static std::atomic<bool> ending{false};
    if (ending.exchange(true)) {
        for (;;)
            pause();
    }
    if (g_keep)
        g_keep();
    std::fprintf(stderr, "%s: lost the display: %s\n", ProgramName().c_str(), text.constData());
    std::fflush(stderr);
    _exit(1);
}

} // namespace

bool IsDisplayLossReport(const char* message) {
    // The texts of Qt 6's xcb and wayland plugins.
    static constexpr const char* kReports[] = {
        "The X11 connection broke",
        "The Wayland connection broke",
        "The Wayland connection experienced a fatal error",
    };
    for (const char* report : kReports)
        if (message && std::strncmp(message, report, std::strlen(report)) == 0)
            return true;
    return false;
}

void EndOnDisplayLoss(const char* program, void (*keep)()) {
    ProgramName() = program ? program : "";
    g_keep = keep;
    if (g_previous)
        return;
    g_previous = qInstallMessageHandler(OnQtMessage);
}
