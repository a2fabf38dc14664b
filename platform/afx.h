#pragma once
// The window side of the layer in one include, for the game's windows and dialogs.

#include "platform/app.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/icon.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/wnd.h"
#include "platform/wnd_dc.h"
