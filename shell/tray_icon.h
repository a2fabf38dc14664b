#pragma once
// The game's icon in the notification area: it keeps the icon's record, shows, changes and
// removes the icon, and turns mouse actions on it into the popup menu or the show command for
// the window that owns it.

#include "platform/shell/shell.h"
#include "platform/wnd/wnd.h"

// The size the record's 8-bit form with a 128-byte tip declares for itself.
inline constexpr DWORD kNotifyIconDataSize = 488;

class CTrayIcon : public CCmdTarget {
    DECLARE_DYNAMIC(CTrayIcon)

public:
    // An icon not yet shown, with id `uID`: also the number of its popup menu and of the
    // string its tip starts from.
    explicit CTrayIcon(UINT uID);
    // Removes the icon from the notification area when it is shown.
    ~CTrayIcon() override;

    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Names the window (may be null) that gets the icon's mouse actions as message
    // `uCallbackMessage`, and the menu's commands; takes effect with the next UpdateIcon.
    void SetCallbackWindow(CWnd* pWnd, UINT uCallbackMessage);

    // Shows `hIcon` (adding the icon, or changing it when shown) or, for a null `hIcon`,
    // removes the icon; a non-null `lpszTip` replaces the tip, cut to 127 bytes of whole
    // UTF-8 characters. Nonzero on success; a failed request leaves the icon not shown.
    BOOL UpdateIcon(HICON hIcon, LPCSTR lpszTip);

    // Handles mouse message `lParam` on icon `wParam`: a right-button release opens the popup
    // menu at the cursor, a double click sends the menu's first command to the window, and so
    // does a host's primary action (NIN_SELECT) while the window is hidden or minimised, which
    // does nothing to a window on screen. 1 when handled; 0 for another icon, another mouse
    // action or a menu that cannot be loaded.
    virtual LRESULT OnIconNotify(WPARAM wParam, LPARAM lParam);

    // The record sent to the notification-icon service; hIcon is null while not shown.
    NOTIFYICONDATAA m_iconData;

private:
    void SetTip(LPCSTR lpszTip);
    void ShowMenu(HMENU hPopup);
    // Hands the popup menu, its first item the default, to a notification area that draws it.
    void HandOverMenu();
    // True when the window is out of sight: hidden, or minimised.
    bool WindowOutOfSight() const;
};
