// Starts a GUI application offscreen and runs the start-up check for Chinese fonts, with
// whatever fonts fontconfig finds for this process.
#include "platform/gdi/font.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SayWhenNoChineseFont("font_probe");
    return 0;
}
