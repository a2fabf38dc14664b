#pragma once
// Message boxes: modal, with a caption, a text, an icon and a plain 确定 button. Their event loop
// keeps every window's timers and paints running.

#include "platform/wnd/wnd_defs.h"

class CWnd;

// Shows `lpText` under `lpCaption` (UTF-8; "Error" when null) with the icon of the MB_ICON…
// bits (none when they are clear) over `hWnd` (or no owner when null) until it is closed;
// IDOK. Needs a Qt application.
int MessageBox(CWnd* hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// The framework's message box: the application's name as caption, the exclamation icon
// unless `nType` names another, owned by the main window; IDOK. `nIDHelp` is not used.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
