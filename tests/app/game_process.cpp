/*
 * Runs the game in a copy of the test's environment whose home, configuration and runtime paths
 * point into a temporary directory.
 */
#include "game_process.h"

#include "tests/support/x_desktop.h"

GameProcess::GameProcess(const QString& program, const EnvironmentEdit& edit, bool capture,
                         const QStringList& launcher) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", m_home.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
    // Called after the defaults are in, so an edit can replace or remove them.
    if (edit)
        edit(env);
    m_process.setProcessEnvironment(env);
    const auto channels = capture ? QProcess::SeparateChannels : QProcess::ForwardedChannels;
    if (launcher.isEmpty())
        StartChild(m_process, program, {}, channels);
    else
        StartChild(m_process, launcher.first(), launcher.mid(1) << program, channels);
}

GameProcess::~GameProcess() {
    // This runs before m_process and m_home are destroyed, so the game ends while its home still
    // exists.
    StopChild(m_process);
}
