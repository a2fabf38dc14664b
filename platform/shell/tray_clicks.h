#pragma once
// Clicks on notification-area icons that Qt embeds into an XEmbed tray, read from the X
// server's button events: delivered on release as a notification area does, and also while
// a message box or dialog blocks the program's windows (Qt drops blocked input and reports
// the right button on the press).

#include "base/types.h"

#include <cstdint>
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

    // Takes the button events of watched windows, so Qt neither drops nor reports them itself.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    struct Button {
        bool press;
        int number;
        std::uint32_t timeMs;
        WId window;
        friend bool operator==(const Button&, const Button&) = default;
    };
    // The button event an Xcb event is, core or XInput 2; none for any other event.
    std::optional<Button> ButtonOf(const void* message);

private:
    int xiOpcode_ = -1; // not looked up yet
    // The server may send one button action both as a core and as an XInput 2 event.
    std::optional<Button> last_;
    std::set<WId> windows_;
    std::map<WId, TrayClickRules> rules_;
    Report report_;
    Claim claim_;
};
