#include "platform/wnd/app_session.h"

#include <QGuiApplication>
#include <QSessionManager>

void LeaveNothingToRestore(QGuiApplication& app, void (*keep)()) {
    // Qt asks the session manager to restart a running program by default; the game would then
    // start with its clock running at the next login, with nothing to restore.
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &app, [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    });
    // Never asking for interaction: the logout goes on at once.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [keep](QSessionManager& manager) {
                         manager.setRestartHint(QSessionManager::RestartNever);
                         if (keep)
                             keep();
                     });
}
