#pragma once
// The Qt menu of a menu table's popup, shared by the popup at the cursor and the menu a D-Bus
// notification area draws.

class QMenu;
struct HMENU__;

// Fills `menu` with the items of `source`, popups as submenus, each command's id in its
// action's data; the default item bold and the menu's default action. '&' marks access keys.
void FillMenu(QMenu& menu, const HMENU__& source);
