#pragma once
// Virtual-key codes and key-message parameters for Qt key events.

#include "platform/wnd/wnd_defs.h"

class QKeyEvent;

// The virtual-key code of the key: letters as 'A'..'Z' with or without shift, digits and the
// shifted symbols of the digit row as '0'..'9' (US layout), space 32, function, cursor,
// editing and modifier keys as their codes; VK_UNKNOWN for anything else.
UINT VirtualKeyOf(const QKeyEvent& event);

// True for what the desktop treats as a system key, which goes to WM_SYSKEYDOWN/WM_SYSKEYUP
// instead of the key messages: Alt itself, F10, and any key while Alt is held without Ctrl
// (Ctrl+Alt is AltGr's chord and types characters).
bool IsSystemKey(const QKeyEvent& event);

// The lParam of WM_KEYDOWN (down) or WM_KEYUP: repeat count 1, the native scan code in bits
// 16..23, bit 30 when the key was down before (auto-repeat, and always for key up), bit 31
// for key up; for a system key, bit 29 when Alt is held.
LPARAM KeyMessageParam(const QKeyEvent& event, bool down);
