#pragma once
// Follows the notification area of the session bus: the StatusNotifierWatcher, which hosts
// (the panels that draw D-Bus icons) register with, and whether a host is registered with it.
// Qt shows its icons over D-Bus where one is; without a host, an icon there is out of sight.

#include "platform/shell/tray_watch.h"

#include <functional>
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
    // A watcher is there and a host is registered with it: an icon is shown.
    bool available() const { return !owner_.empty() && host_; }
    const std::string& owner() const { return owner_; }

private:
    Change Became(bool wasAvailable) const;

    std::string owner_;
    bool host_ = false;
};

class StatusNotifierWatch : public QObject {
    Q_OBJECT

public:
    using Notify = std::function<void(TrayOwnerRules::Change)>;

    // Starts following the watcher on the session bus, asking it at once (bounded) whether a
    // host is there; without a session bus nothing is ever available.
    explicit StatusNotifierWatch(Notify notify, QObject* parent = nullptr);

    bool Available() const { return rules_.available(); }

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
    StatusNotifierRules rules_;
    Notify notify_;
};
