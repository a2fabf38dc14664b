/*
 * Follows over the session bus whether a StatusNotifier watcher runs and has a host, and reports
 * when a notification area appears or goes away. StatusNotifierRules holds the state without
 * touching D-Bus: an update compares availability before and after it and returns the change.
 * StatusNotifierWatch feeds it owner changes, host names and the watcher's answers, and hands
 * changes to notify_ through Apply. The host signals only prompt a new question to the watcher.
 */
#include "platform/shell/tray_host_watch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
// How long the first question to a watcher may hold up the start.
constexpr int kFirstAnswerMs = 2000;

// `owner` is the watcher's unique bus name, not the well-known one, so a watcher that has left
// gives an error rather than its successor's answer.
QDBusMessage HostRegisteredQuestion(const QString& owner) {
    QDBusMessage question = QDBusMessage::createMethodCall(
        owner, kWatcherPath, "org.freedesktop.DBus.Properties", "Get");
    question << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    return question;
}

} // namespace

StatusNotifierRules::Change StatusNotifierRules::WatcherOwner(const std::string& owner) {
    if (owner == owner_)
        return Change::None;
    const bool was = available();
    owner_ = owner;
    // The former watcher's answer says nothing about the new one, so host_ is false until that one
    // answers; host names belong to the bus and carry over.
    host_ = false;
    namedHost_ = !hosts_.empty();
    return Became(was);
}

StatusNotifierRules::Change StatusNotifierRules::HostRegistered(const std::string& from,
                                                                bool registered) {
    // Drops a late answer: if ":1.5" was asked and ":1.9" has taken over since, nothing changes.
    if (owner_.empty() || from != owner_)
        return Change::None;
    const bool was = available();
    host_ = registered;
    return Became(was);
}

bool StatusNotifierRules::IsHostName(const std::string& name) {
    return name.rfind("org.kde.StatusNotifierHost-", 0) == 0 ||
           name.rfind("org.freedesktop.StatusNotifierHost-", 0) == 0;
}

StatusNotifierRules::Change StatusNotifierRules::NameOwned(const std::string& name, bool owned) {
    if (!IsHostName(name))
        return Change::None;
    const bool was = available();
    if (owned) {
        hosts_.insert(name);
        namedHost_ = true;
    } else {
        // namedHost_ stays set even when the last name goes; WatcherOwner works it out afresh from
        // hosts_ when the owner changes.
        hosts_.erase(name);
    }
    return Became(was);
}

// Reports transitions only, so callers must read available() before they touch the state.
StatusNotifierRules::Change StatusNotifierRules::Became(bool wasAvailable) const {
    if (wasAvailable == available())
        return Change::None;
    return available() ? Change::Appeared : Change::Gone;
}

// A connection of the watch's own, so that it follows the watcher whatever Qt's tray code does
// with the connections it makes for its icons.
StatusNotifierWatch::StatusNotifierWatch(Notify notify, QObject* parent)
    : QObject(parent), bus_(QDBusConnection::connectToBus(
                           QDBusConnection::SessionBus, QStringLiteral("orba-notification-area"))),
      notify_(std::move(notify)) {
    if (!bus_.isConnected())
        return;
    watcher_ = new QDBusServiceWatcher(kWatcherService, bus_,
                                       QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) { OwnerChanged(owner); });
    // The empty service name accepts these signals from any sender; HostsChanged compares the
    // sender with the current owner.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus_.connect(QString(), kWatcherPath, kWatcherInterface, QString::fromLatin1(signal), this,
                     SLOT(HostsChanged(QDBusMessage)));
    // Hosts' names lie in these namespaces; every name there is looked at.
    hostNames_ = new QDBusServiceWatcher(this);
    hostNames_->setConnection(bus_);
    // A trailing '*' matches whole dot-separated parts, so a pattern cannot end inside
    // "StatusNotifierHost-"; IsHostName does the narrowing.
    hostNames_->setWatchedServices(
        {QStringLiteral("org.kde*"), QStringLiteral("org.freedesktop*")});
    connect(hostNames_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& name, const QString&, const QString& owner) {
                Apply(rules_.NameOwned(name.toStdString(), !owner.isEmpty()));
            });
    // Read after the watchers are connected, so that a change in between still arrives as a
    // signal. These first results are not passed on, but the blocking question below goes through
    // Apply and may call notify_ before the constructor returns.
    for (const QString& name : bus_.interface()->registeredServiceNames().value())
        rules_.NameOwned(name.toStdString(), true);
    const QString owner = bus_.interface()->serviceOwner(kWatcherService).value();
    rules_.WatcherOwner(owner.toStdString());
    if (!owner.isEmpty())
        AskHostRegistered(true);
}

void StatusNotifierWatch::OwnerChanged(const QString& owner) {
    // The rules must know the new owner first, since AskHostRegistered addresses rules_.owner().
    Apply(rules_.WatcherOwner(owner.toStdString()));
    if (!owner.isEmpty())
        AskHostRegistered(false);
}

// The signals carry no state: the watcher is asked again.
void StatusNotifierWatch::HostsChanged(const QDBusMessage& message) {
    if (message.service().toStdString() == rules_.owner())
        AskHostRegistered(false);
}

void StatusNotifierWatch::AskAgainWithoutAHost() {
    if (!rules_.owner().empty() && !rules_.claimsHost())
        AskHostRegistered(true);
}

void StatusNotifierWatch::AskHostRegistered(bool block) {
    const std::string asked = rules_.owner();
    const QDBusMessage question = HostRegisteredQuestion(QString::fromStdString(asked));
    if (block) {
        const QDBusMessage answer = bus_.call(question, QDBus::Block, kFirstAnswerMs);
        // An error, no answer within 2000 ms or an empty reply counts as no host.
        const bool registered = answer.type() == QDBusMessage::ReplyMessage &&
                                !answer.arguments().isEmpty() &&
                                answer.arguments().first().value<QDBusVariant>().variant().toBool();
        Apply(rules_.HostRegistered(asked, registered));
        return;
    }
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(question), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, asked](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QDBusVariant> reply = *call;
                call->deleteLater();
                const bool registered = !reply.isError() && reply.value().variant().toBool();
                Apply(rules_.HostRegistered(asked, registered));
            });
}

void StatusNotifierWatch::Apply(TrayOwnerRules::Change change) {
    if (change != TrayOwnerRules::Change::None && notify_)
        notify_(change);
}
