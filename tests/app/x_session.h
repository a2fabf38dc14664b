#pragma once
// A desktop of its own for end-to-end tests: an X server, a notification area, the game as a
// child process, and what a player sees of them (screenshots, window states, clicks, keys).

#include <functional>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Starts `program` so that it dies with the test rather than outliving it.
void StartChild(QProcess& process, const QString& program, const QStringList& args);
// Ends the child: politely first, then by force.
void StopChild(QProcess& process);

// Xvfb on a display number it picks itself, so tests can run side by side.
class XServer {
public:
    ~XServer() { StopChild(m_server); }
    // The display name (":N"), empty when the server did not come up.
    QString Start(const QString& screen);

private:
    QProcess m_server;
};

// Runs an X tool to its end; its standard output, empty when it failed.
QString RunTool(const QString& program, const QStringList& args);
// Runs xdotool; true when it succeeded.
bool Xdotool(const QStringList& args);

// The top-level windows whose name is exactly `name`, as X window ids.
QStringList WindowsNamed(const QString& name);
// Where the server shows the window, in screen pixels; null when it does not exist.
QRect WindowRect(const QString& id);
// True when the window and all its ancestors are mapped.
bool IsViewable(const QString& id);
// The viewable windows named `name` that lie inside `panel` (a notification area's icons).
QStringList WindowsInside(const QRect& panel, const QString& name);

// The whole screen as the X server shows it now.
QImage Screenshot();

// The game with a fresh home of its own, on the test's display, without a session bus (so the
// notification area is XEmbed's). `edit` changes that environment before the start; with
// `capture` the game's output is kept for reading instead of passed on; a `launcher` (a
// program and its arguments, such as "setpriv …") starts the game in place of the test.
class GameProcess {
public:
    using EnvironmentEdit = std::function<void(QProcessEnvironment&)>;
    explicit GameProcess(const QString& program, const EnvironmentEdit& edit = {},
                         bool capture = false, const QStringList& launcher = {});
    ~GameProcess() { StopChild(m_process); }
    QProcess& process() { return m_process; }
    // The game's home and its configuration directory (XDG_CONFIG_HOME).
    QString home() const { return m_home.path(); }
    QString configHome() const { return m_home.path() + "/config"; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
