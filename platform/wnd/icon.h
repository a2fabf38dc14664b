#pragma once
// Icons and cursors by handle. An icon handle stays valid while the Qt application runs and
// needs no release; what it names is the layer's own (platform/wnd/icon_qt.h).

#include "base/types.h"
#include "platform/wnd/wnd_defs.h"

// Icon resource `lpIconName` (a number in a name pointer, as MAKEINTRESOURCE gives it) from
// the program's resources, every image size of the .ico file; null when it is missing or not
// an icon, or for a name that is not a number. hInstance is not used. Needs a Qt application.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
