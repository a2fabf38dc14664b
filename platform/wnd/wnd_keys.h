#pragma once
// Virtual-key codes and key-message parameters for Qt key events.

#include "platform/wnd/wnd_defs.h"

class QKeyEvent;

// The virtual-key code of the key: letters as 'A'..'Z' with or without shift, digits and the
// shifted symbols of the digit row as '0'..'9' (US layout), space 32, function, cursor,
// editing and modifier keys as their codes; VK_UNKNOWN for anything else.
UINT VirtualKeyOf(const QKeyEvent& event);

// The lParam of WM_KEYDOWN (down) or WM_KEYUP: repeat count 1, the native scan code in bits
// 16..23, bit 30 when the key was down before (auto-repeat, and always for key up), bit 31
// for key up.
LPARAM KeyMessageParam(const QKeyEvent& event, bool down);
