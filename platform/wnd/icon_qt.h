#pragma once
// The Qt side of icons and cursors, for the layer and its tests only: what a handle names.

#include "platform/wnd/icon.h"

#include <QIcon>

// What an icon or cursor handle names: the icon's images, or a cursor shape.
struct HICON__ {
    QIcon icon;
    Qt::CursorShape cursorShape = Qt::ArrowCursor;
    bool isCursor = false;
};
