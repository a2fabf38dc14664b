#pragma once
// Follows the notification area of the session bus: the StatusNotifierWatcher, which hosts
// (the panels that draw D-Bus icons) register with, whether it says a host is registered, and
// the hosts' own bus names. Qt shows its icons over D-Bus where the watcher says a host is;
// without a host an icon there is out of sight. A watcher need not notice a host that died
// (kded's keeps saying one is registered after the panel crashed), so once a host's name was on
// the bus with the watcher, a host counts only while one is; a watcher that is its own host
// (Xfce's panel) shows no such name, and its word is taken.

#include "platform/shell/tray_watch.h"

#include <functional>
#include <set>
#include <string>

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusServiceWatcher;

// What the watcher's comings and goings and its answers about hosts mean.
class StatusNotifierRules {
public:
    using Change = TrayOwnerRules::Change;

    // The watcher's name has a new owner on the bus (empty for none). A new watcher knows of
    // no host until it says so.
    Change WatcherOwner(const std::string& owner);
    // The watcher `from` says whether a host is registered with it; what an earlier owner of
    // the name says is out of date and means nothing.
    Change HostRegistered(const std::string& from, bool registered);
    // A bus name came or went; only hosts' names (org.kde.StatusNotifierHost-…, or the
    // freedesktop form) count.
    Change NameOwned(const std::string& name, bool owned);
    // A watcher is there and says a host is registered with it, and a host's name is on the
    // bus unless none was with this watcher: an icon is shown.
    bool available() const { return claimsHost() && (!namedHost_ || !hosts_.empty()); }
    // The watcher says a host is registered: what Qt asks to show its icons over D-Bus.
    bool claimsHost() const { return !owner_.empty() && host_; }
    const std::string& owner() const { return owner_; }

    static bool IsHostName(const std::string& name);

private:
    Change Became(bool wasAvailable) const;

    std::string owner_;
    bool host_ = false;
    std::set<std::string> hosts_;
    // A host's name was on the bus since the watcher came.
    bool namedHost_ = false;
};

class StatusNotifierWatch : public QObject {
    Q_OBJECT

public:
    using Notify = std::function<void(TrayOwnerRules::Change)>;

    // Starts following the watcher on the session bus, asking it at once (bounded) whether a
    // host is there; without a session bus nothing is ever available.
    explicit StatusNotifierWatch(Notify notify, QObject* parent = nullptr);

    bool Available() const { return rules_.available(); }
    bool ClaimsHost() const { return rules_.claimsHost(); }
    // Asks a watcher that says no host is registered again, waiting (bounded) for the answer:
    // a watcher that is its own host (Xfce's panel) may have none yet when it comes, and says
    // nothing when its host registers.
    void AskAgainWithoutAHost();

private Q_SLOTS:
    // The watcher's signals that a host came or went.
    void HostsChanged(const QDBusMessage& message);

private:
    void OwnerChanged(const QString& owner);
    // Asks the current watcher whether a host is registered; waits for the answer when
    // `block`, else takes it when it comes.
    void AskHostRegistered(bool block);
    void Apply(TrayOwnerRules::Change change);

    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    QDBusServiceWatcher* hostNames_ = nullptr;
    StatusNotifierRules rules_;
    Notify notify_;
};
