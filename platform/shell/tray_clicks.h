#pragma once
// Clicks on notification-area icons that Qt embeds into an XEmbed tray, read from the X
// server's button events: delivered on release as a notification area does, and also while
// a message box or dialog blocks the program's windows (Qt drops blocked input and reports
// the right button on the press).

#include "base/types.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <QAbstractNativeEventFilter>
#include <qwindowdefs.h>

// What a sequence of button presses and releases on one icon means, in the callback's mouse
// messages: a left release WM_LBUTTONUP, a right release WM_RBUTTONUP, a second left press
// within the double-click time WM_LBUTTONDBLCLK; everything else nothing (0).
class TrayClickRules {
public:
    // X's button numbers.
    static constexpr int kLeft = 1;
    static constexpr int kRight = 3;

    explicit TrayClickRules(int doubleClickMs) : doubleClickMs_(doubleClickMs) {}
    UINT Press(int button, std::uint32_t timeMs);
    UINT Release(int button);

private:
    int doubleClickMs_;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
    bool havePress_ = false;
    std::uint32_t lastPressMs_ = 0;
};

// One button action of the pointer at the X server: pressed or released, which button, the
// server's time of the action and the window it was reported to.
struct TrayButton {
    bool press;
    int number;
    std::uint32_t timeMs;
    WId window;
};

// The X server reports one action in several forms: with XInput 2, an event of the master
// pointer and one of the device behind it (and a core event where a client also asked for
// those), all with the action's own time, and in no fixed order (both forms of the press may
// come before both of the release, or one form's press and release before the other's). A
// form need not come to the window the others came to: one the server held back comes to the
// window that holds the pointer when it is let go. An action is its kind, button and time.
class TrayButtonForms {
public:
    // Enough for three forms each of a press and a release, in any order.
    static constexpr std::size_t kRemembered = 8;

    // True when `button` is a further form of one of the last actions seen; otherwise
    // remembers it as a new action and returns false.
    bool Repeats(const TrayButton& button);
    // True when `button` is a further form of one of the last actions seen.
    bool Seen(const TrayButton& button) const;

private:
    std::deque<TrayButton> recent_;
};

class TrayClicks : public QAbstractNativeEventFilter {
public:
    // `report` gets the X window of the icon and the mouse message a click stands for.
    using Report = std::function<void(WId window, UINT mouseMessage)>;
    // Asked about a button event's window that is not watched: true makes it watched from
    // this event on (an icon's window that Qt made after the icon was shown).
    using Claim = std::function<bool(WId window)>;
    explicit TrayClicks(Report report, Claim claim = nullptr)
        : report_(std::move(report)), claim_(std::move(claim)) {}

    // Reads the clicks on that window (the one Qt embedded for an icon) from now on.
    void Watch(WId window) { windows_.insert(window); }
    void Forget(WId window) {
        windows_.erase(window);
        rules_.erase(window);
    }

    // Takes the button events of watched windows, so Qt neither drops nor reports them itself,
    // and the further forms of their actions wherever they come.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The button event an Xcb event is, core or XInput 2; none for any other event.
    std::optional<TrayButton> ButtonOf(const void* message);
    // Takes a button event of a watched window: counts each action once, whatever the number
    // and order of its forms, and reports the click it completes.
    void Take(const TrayButton& button);

private:
    int xiOpcode_ = -1; // not looked up yet
    TrayButtonForms forms_;
    std::set<WId> windows_;
    std::map<WId, TrayClickRules> rules_;
    Report report_;
    Claim claim_;
};
