#pragma once
// The desktop shell of the tray icon's tests: a program linking fake_shell.cpp instead of the
// platform's shell gets these records of every notification-icon request and popup menu, a
// notification area that answers as told and a string table of one string.

#include "platform/shell/shell.h"

#include <string>
#include <vector>

struct NotifyCall {
    DWORD request = 0;
    NOTIFYICONDATAA data; // the record as it was sent
};

struct PopupCall {
    std::vector<std::string> texts; // the items, "-" for a separator
    int defaultPosition = -1;
    UINT flags = 0;
    POINT at;
    HWND owner = nullptr;
    HWND foreground = nullptr; // the window last brought to the front before the popup
};

struct FakeShell {
    std::vector<NotifyCall> notified;
    std::vector<PopupCall> popups;
    std::vector<PopupCall> handedOver; // the menus given to the notification area to draw
    BOOL notifyResult = TRUE;          // what every notification-icon request returns
    POINT cursor{300, 200};
    HWND foreground = nullptr;

    void Clear() { *this = FakeShell{}; }
};

// The one string the fake string table holds.
inline constexpr UINT kFakeStringId = 701;
inline constexpr const char* kFakeString = "托盘提示";

// The shell the fake functions record into.
FakeShell& Fake();
