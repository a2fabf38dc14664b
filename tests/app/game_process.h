#pragma once
// The built game as a child process of an end-to-end test, on the test's X server.

#include <functional>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The game with a fresh home of its own, on the test's display, without a session bus (so the
// notification area is XEmbed's). `edit` changes that environment before the start; with
// `capture` the game's output is kept for reading instead of passed on; a `launcher` (a
// program and its arguments, such as "setpriv …") starts the game in place of the test.
class GameProcess {
public:
    using EnvironmentEdit = std::function<void(QProcessEnvironment&)>;
    explicit GameProcess(const QString& program, const EnvironmentEdit& edit = {},
                         bool capture = false, const QStringList& launcher = {});
    ~GameProcess();
    QProcess& process() { return m_process; }
    // The game's home and its configuration directory (XDG_CONFIG_HOME).
    QString home() const { return m_home.path(); }
    QString configHome() const { return m_home.path() + "/config"; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
