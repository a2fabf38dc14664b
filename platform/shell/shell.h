#pragma once
// The desktop shell: the notification-area icon, popup menus at the cursor, bringing a window
// to the front and the cursor position. GUI thread only; needs a Qt application.

#include "base/types.h"
#include "platform/wnd/wnd_defs.h"

inline constexpr DWORD NIM_ADD = 0x0;
inline constexpr DWORD NIM_MODIFY = 0x1;
inline constexpr DWORD NIM_DELETE = 0x2;

inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;

// The callback's lParam for a notification area's primary action on an icon (a D-Bus host's
// left click), which has no button release or double click behind it.
inline constexpr UINT NIN_SELECT = WM_USER + 0;

// The record of one notification-area icon, in the form with 8-bit (UTF-8) text. An icon is
// named by its window and id; only the fields named in uFlags are read.
struct NOTIFYICONDATAA {
    DWORD cbSize = 0;
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char szTip[128] = {};
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char szInfo[256] = {};
    union {
        UINT uTimeout = 0;
        UINT uVersion;
    };
    char szInfoTitle[64] = {};
    DWORD dwInfoFlags = 0;
};
using NOTIFYICONDATA = NOTIFYICONDATAA;
using PNOTIFYICONDATAA = NOTIFYICONDATAA*;

// NIM_ADD puts the icon (hWnd, uID) into the notification area, NIM_MODIFY changes the fields
// flagged, NIM_DELETE removes it. With NIF_MESSAGE set, mouse actions on the icon are posted
// to hWnd as uCallbackMessage with wParam = uID and lParam = WM_RBUTTONUP (right button
// released), WM_LBUTTONDBLCLK (second quick left press) or WM_LBUTTONUP (left button released,
// so also around a double click) from an X-embedded icon, and NIN_SELECT (the host's Activate,
// one to three of them for a double click) or, while no menu is handed over, WM_RBUTTONUP from
// a D-Bus one; they keep coming while a message box or dialog runs. FALSE for a null record, an
// unknown request, adding an icon twice, changing or removing one that is not there, no Qt
// application, or (for NIM_ADD) no notification area.
BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData);
inline BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATAA lpData) {
    return Shell_NotifyIconA(dwMessage, lpData);
}

// Hands popup hMenu (copied; null takes it away) to a notification area that draws the menu of
// shown icon (hWnd, uID) itself, a D-Bus host, which shows it at the icon with its access keys;
// a chosen item is posted to hWnd as WM_COMMAND with its id, also while a message box or dialog
// runs. An X-embedded icon's menu is the program's own (TrackPopupMenu on WM_RBUTTONUP), and
// nothing is handed over. FALSE when the icon is not shown or there is no Qt application.
BOOL SetNotifyIconMenu(HWND hWnd, UINT uID, HMENU hMenu);

// True when the desktop offers a notification area that can show an icon now: of the kind the
// program's icons take (an X-embedded one, or a D-Bus watcher with a host registered), or of
// either kind before the first icon.
BOOL NotificationAreaAvailable();

// True when the desktop tells the program whether its windows are minimised (X11); FALSE on
// Wayland, where a minimise request may be carried out or ignored unseen and the window is
// reported restored either way.
BOOL MinimisedStateKnown();

// When a notification area appears after the program has started (a first one, or one that
// takes over or comes back), every top-level window is posted the message registered under
// kTaskbarCreated: an icon added before is shown in it again, one whose adding failed must be
// added now. When the notification area goes away, every top-level window is posted the
// message registered under kTaskbarRemoved: its icons are out of sight until one appears.
inline constexpr char kTaskbarCreated[] = "TaskbarCreated";
inline constexpr char kTaskbarRemoved[] = "TaskbarRemoved";

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// Shows popup `hMenu` with its top-left corner at screen point (x, y), its default item in
// bold, and waits until it closes (timers and paints go on meanwhile). The chosen command is
// posted to hWnd as WM_COMMAND (id in the low word of wParam, lParam 0), or, with
// TPM_RETURNCMD, returned instead (0 when nothing was chosen). Without TPM_RETURNCMD: TRUE,
// or FALSE for a null menu or no Qt application. nReserved and prcRect are not used. Just
// after the focused window was hidden, the menu opens once Qt has taken that in (within a
// second), so that it does not close by itself.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    LPCRECT prcRect);

// Raises and activates the top-level window of hWnd or, while a modal dialog or message box
// is open, that modal window, which then takes the keys; FALSE when hWnd has no window.
BOOL SetForegroundWindow(HWND hWnd);

// The cursor position in screen pixels; FALSE for a null pointer or no Qt application.
BOOL GetCursorPos(POINT* lpPoint);

// The program has no string table: writes an empty string into a buffer of at least one
// byte and returns 0, the length of what it found.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
