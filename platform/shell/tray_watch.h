#pragma once
// Follows the notification area of the X screen: the owner of its tray selection, which a
// notification area takes when it starts (announcing itself with a MANAGER message on the root
// window) and loses when it dies (its window is destroyed).

#include <cstdint>
#include <functional>

#include <QAbstractNativeEventFilter>

// What the X events about the tray selection mean.
class TrayOwnerRules {
public:
    enum class Change { None, Appeared, Gone };

    // The owner found when watching starts; 0 for none.
    explicit TrayOwnerRules(std::uint32_t owner) : owner_(owner) {}
    std::uint32_t owner() const { return owner_; }

    // A MANAGER message for `selection` naming `owner`: a new notification area (also one that
    // takes over from another).
    Change Announced(std::uint32_t selection, std::uint32_t watchedSelection, std::uint32_t owner);
    // A window was destroyed: the notification area is gone when it was the owner.
    Change Destroyed(std::uint32_t window);

private:
    std::uint32_t owner_;
};

class NotificationAreaWatch : public QAbstractNativeEventFilter {
public:
    using Notify = std::function<void(TrayOwnerRules::Change)>;

    // Starts following the default screen's tray selection on Qt's X connection; does nothing
    // on another platform.
    explicit NotificationAreaWatch(Notify notify);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // True while the tray selection has an owner.
    bool OwnerPresent() const { return rules_.owner() != 0; }

private:
    // Asks the X server for the owner's destruction.
    void FollowOwner();

    void* connection_ = nullptr; // xcb_connection_t, null off X
    std::uint32_t selection_ = 0;
    std::uint32_t manager_ = 0;
    TrayOwnerRules rules_{0};
    Notify notify_;
};
