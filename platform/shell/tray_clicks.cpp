#include "platform/shell/tray_clicks.h"

#include "platform/wnd/wnd_defs.h"

#include <cstdlib>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QStyleHints>

UINT TrayClickRules::Press(int button, std::uint32_t timeMs) {
    if (button == kRight) {
        rightPressed_ = true;
        return 0;
    }
    if (button != kLeft)
        return 0;
    leftPressed_ = true;
    const bool second = havePress_ && timeMs - lastPressMs_ <= std::uint32_t(doubleClickMs_);
    // A third quick press starts a new click rather than a second double click.
    havePress_ = !second;
    lastPressMs_ = timeMs;
    return second ? WM_LBUTTONDBLCLK : 0;
}

UINT TrayClickRules::Release(int button) {
    bool* pressed = button == kLeft ? &leftPressed_ : button == kRight ? &rightPressed_ : nullptr;
    if (!pressed || !*pressed)
        return 0;
    *pressed = false;
    return button == kLeft ? WM_LBUTTONUP : WM_RBUTTONUP;
}

bool TrayButtonForms::Repeats(const TrayButton& button) {
    if (Seen(button))
        return true;
    recent_.push_back(button);
    if (recent_.size() > kRemembered)
        recent_.pop_front();
    return false;
}

bool TrayButtonForms::Seen(const TrayButton& button) const {
    for (const TrayButton& seen : recent_)
        if (seen.press == button.press && seen.number == button.number &&
            seen.timeMs == button.timeMs)
            return true;
    return false;
}

namespace {

// The start of an XInput 2 device event as the X server sends it; Qt asks for these instead
// of the core button events where the server has the extension.
struct XiDeviceEvent {
    std::uint8_t responseType;
    std::uint8_t extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint16_t deviceId;
    std::uint32_t time;
    std::uint32_t detail;
    std::uint32_t root;
    std::uint32_t event;
};
constexpr std::uint16_t kXiButtonPress = 4;
constexpr std::uint16_t kXiButtonRelease = 5;

// The XInput extension's major opcode on Qt's connection; 0 without one.
int XInputOpcode() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return 0;
    const char name[] = "XInputExtension";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
    const int opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

} // namespace

std::optional<TrayButton> TrayClicks::ButtonOf(const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7F;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        const auto* core = static_cast<const xcb_button_press_event_t*>(message);
        return TrayButton{type == XCB_BUTTON_PRESS, core->detail, core->time, core->event};
    }
    if (type != XCB_GE_GENERIC)
        return std::nullopt;
    if (xiOpcode_ < 0)
        xiOpcode_ = XInputOpcode();
    const auto* xi = static_cast<const XiDeviceEvent*>(message);
    if (xiOpcode_ == 0 || xi->extension != xiOpcode_ ||
        (xi->eventType != kXiButtonPress && xi->eventType != kXiButtonRelease))
        return std::nullopt;
    return TrayButton{xi->eventType == kXiButtonPress, static_cast<int>(xi->detail), xi->time,
                      xi->event};
}

bool TrayClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const std::optional<TrayButton> button = ButtonOf(message);
    if (!button)
        return false;
    if (windows_.count(button->window) == 0) {
        // A window manager that grabs the buttons to focus on a click holds the pointer's own
        // forms of a click on the icon until it lets them go, after the device's forms have
        // already opened the icon's menu; they then come to the menu, which holds the pointer,
        // and a press and release there would choose its item under the cursor or close it.
        if (forms_.Seen(*button))
            return true;
        if (!claim_ || !claim_(button->window))
            return false;
        Watch(button->window);
    }
    Take(*button);
    return true;
}

void TrayClicks::Take(const TrayButton& button) {
    if (forms_.Repeats(button))
        return;
    const int doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    TrayClickRules& rules = rules_.try_emplace(button.window, doubleClickMs).first->second;
    const UINT mouseMessage =
        button.press ? rules.Press(button.number, button.timeMs) : rules.Release(button.number);
    if (mouseMessage != 0)
        report_(button.window, mouseMessage);
}
