#include "shell/tray_icon.h"

#include "platform/wnd/app.h"
#include "platform/wnd/menu.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTrayIcon, CCmdTarget)

namespace {

// How many bytes of `text` fit into `room` bytes without splitting a UTF-8 character.
std::size_t WholeCharactersIn(LPCSTR text, std::size_t room) {
    std::size_t length = strnlen(text, room + 1);
    if (length <= room)
        return length;
    length = room;
    // Back off over continuation bytes to the start of the character that does not fit.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

} // namespace

CTrayIcon::CTrayIcon(UINT uID) : m_iconData{} {
    m_iconData.cbSize = kNotifyIconDataSize;
    m_iconData.uID = uID;
    LoadString(AfxGetResourceHandle(), uID, m_iconData.szTip, sizeof m_iconData.szTip);
}

CTrayIcon::~CTrayIcon() {
    UpdateIcon(nullptr, nullptr);
}

void CTrayIcon::SetCallbackWindow(CWnd* pWnd, UINT uCallbackMessage) {
    m_iconData.hWnd = pWnd;
    m_iconData.uCallbackMessage = uCallbackMessage;
}

BOOL CTrayIcon::UpdateIcon(HICON hIcon, LPCSTR lpszTip) {
    m_iconData.uFlags = 0;
    DWORD request = NIM_DELETE;
    if (hIcon != nullptr) {
        request = m_iconData.hIcon != nullptr ? NIM_MODIFY : NIM_ADD;
        m_iconData.hIcon = hIcon;
        m_iconData.uFlags |= NIF_ICON;
    } else if (m_iconData.hIcon == nullptr) {
        return TRUE;
    }
    SetTip(lpszTip);
    if (m_iconData.szTip[0] != '\0')
        m_iconData.uFlags |= NIF_TIP;
    if (m_iconData.uCallbackMessage != 0 && m_iconData.hWnd != nullptr)
        m_iconData.uFlags |= NIF_MESSAGE;
    const BOOL result = Shell_NotifyIcon(request, &m_iconData);
    // Not shown any more, or never shown: the next icon is added afresh.
    if (request == NIM_DELETE || !result)
        m_iconData.hIcon = nullptr;
    if (request == NIM_ADD && result)
        HandOverMenu();
    return result;
}

LRESULT CTrayIcon::OnIconNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != m_iconData.uID ||
        (lParam != WM_RBUTTONUP && lParam != WM_LBUTTONDBLCLK && lParam != NIN_SELECT))
        return 0;
    const HMENU hMenu = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(m_iconData.uID));
    if (hMenu == nullptr)
        return 0;
    const HMENU hPopup = GetSubMenu(hMenu, 0);
    if (hPopup == nullptr) {
        DestroyMenu(hMenu);
        return 0;
    }
    if (lParam == WM_RBUTTONUP)
        ShowMenu(hPopup);
    else if (m_iconData.hWnd != nullptr && (lParam == WM_LBUTTONDBLCLK || WindowOutOfSight()))
        m_iconData.hWnd->SendMessage(WM_COMMAND, GetMenuItemID(hPopup, 0), 0);
    DestroyMenu(hMenu);
    return 1;
}

// A null tip keeps the one stored.
void CTrayIcon::SetTip(LPCSTR lpszTip) {
    if (lpszTip == nullptr)
        return;
    const std::size_t length = WholeCharactersIn(lpszTip, sizeof m_iconData.szTip - 1);
    std::memcpy(m_iconData.szTip, lpszTip, length);
    m_iconData.szTip[length] = '\0';
}

namespace {

// The show item, the first, in bold.
void MakeFirstItemDefault(HMENU hPopup) {
    SetMenuDefaultItem(hPopup, 0, TRUE);
}

} // namespace

// The window in front, so that a click elsewhere closes the menu.
void CTrayIcon::ShowMenu(HMENU hPopup) {
    MakeFirstItemDefault(hPopup);
    POINT cursor;
    GetCursorPos(&cursor);
    SetForegroundWindow(m_iconData.hWnd);
    TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_iconData.hWnd,
                   nullptr);
}

void CTrayIcon::HandOverMenu() {
    const HMENU hMenu = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(m_iconData.uID));
    if (hMenu == nullptr)
        return;
    if (const HMENU hPopup = GetSubMenu(hMenu, 0)) {
        MakeFirstItemDefault(hPopup);
        SetNotifyIconMenu(m_iconData.hWnd, m_iconData.uID, hPopup);
    }
    DestroyMenu(hMenu);
}

// A host sends its primary action several times for one double click: once the window is back
// on screen the later ones do nothing.
bool CTrayIcon::WindowOutOfSight() const {
    const CWnd* window = m_iconData.hWnd;
    return window != nullptr && (!window->IsWindowVisible() || window->IsIconic());
}
