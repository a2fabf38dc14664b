/*
 * Answers the tray icon's desktop calls from one shared FakeShell and records them there. Requests
 * and menu texts are copied, so a test can check them after the icon or the menu is gone.
 * SetForegroundWindow stores its window and a later TrackPopupMenu copies it into its record,
 * which shows the order of the two. The state outlives a test, so each one has to start with
 * Clear.
 */
#include "fake_shell.h"

#include "platform/wnd/menu.h"

#include <algorithm>
#include <cstring>

FakeShell& Fake() {
    static FakeShell shell;
    return shell;
}

BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData) {
    // Recorded before the answer is given, so a refused request counts too.
    Fake().notified.push_back({dwMessage, *lpData});
    return Fake().notifyResult;
}

BOOL NotificationAreaAvailable() {
    return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, LPCRECT) {
    PopupCall call{{}, hMenu->defaultPosition, uFlags, POINT{x, y}, hWnd, Fake().foreground};
    for (const MenuItem& item : hMenu->items)
        call.texts.push_back(item.separator ? "-" : item.text);
    Fake().popups.push_back(call);
    return TRUE;
}

BOOL SetNotifyIconMenu(HWND hWnd, UINT, HMENU hMenu) {
    PopupCall call{{}, hMenu->defaultPosition, 0, POINT{}, hWnd, nullptr};
    for (const MenuItem& item : hMenu->items)
        call.texts.push_back(item.separator ? "-" : item.text);
    Fake().handedOver.push_back(call);
    return TRUE;
}

BOOL SetForegroundWindow(HWND hWnd) {
    Fake().foreground = hWnd;
    return hWnd != nullptr ? TRUE : FALSE;
}

BOOL GetCursorPos(POINT* lpPoint) {
    *lpPoint = Fake().cursor;
    return TRUE;
}

int LoadString(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    const std::string text = uID == kFakeStringId ? kFakeString : "";
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(cchBufferMax - 1));
    std::memcpy(lpBuffer, text.data(), length);
    lpBuffer[length] = '\0';
    return static_cast<int>(length);
}
