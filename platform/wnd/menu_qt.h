#pragma once
// The Qt side of menu tables, for the layer and its tests only: a menu read from its JSON text.

#include "platform/wnd/menu.h"

#include <QByteArray>

// The menu the JSON text of a menu table describes, as LoadMenu gives it; null when malformed.
HMENU ParseMenu(const QByteArray& json);
