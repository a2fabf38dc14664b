#pragma once
// The window side of the layer in one include, for the game's windows and dialogs.

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/wnd/app.h"
#include "platform/wnd/button.h"
#include "platform/wnd/dialog.h"
#include "platform/wnd/edit.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/menu.h"
#include "platform/wnd/msgbox.h"
#include "platform/wnd/profile.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_dc.h"
