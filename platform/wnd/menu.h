#pragma once
// Menus loaded from the program's menu tables (":/orba/menu/<id>", JSON): a menu bar of
// popups, each a list of command items and separators. Showing a popup is the shell's part.

#include "platform/wnd/wnd_defs.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_POPUP = 0x0010;

struct MenuItem {
    UINT id = 0;
    // UTF-8; '&' marks the next character as the item's access key.
    std::string text;
    bool separator = false;
    // The submenu of a popup item; null for commands and separators.
    std::unique_ptr<HMENU__> popup;
};

// What a menu handle names.
struct HMENU__ {
    std::vector<MenuItem> items;
    // The position of the default item (shown in bold); -1 for none.
    int defaultPosition = -1;
};

// Menu table `lpMenuName` (a number in a name pointer); null when it is missing or malformed.
// Items marked "default" become their popup's default item. hInstance is not used.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// Frees a menu that LoadMenu returned, with its popups; FALSE for null.
BOOL DestroyMenu(HMENU hMenu);
// The popup at position nPos; null when there is none there.
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The number of items; -1 for null.
int GetMenuItemCount(HMENU hMenu);
// The command id of the item at nPos; 0 for a separator, 0xFFFFFFFF for a popup or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// Makes item uItem (a position with fByPos, else a command id) the default item, or none for
// 0xFFFFFFFF; FALSE when there is no such item.
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
// The default item's position (fByPos) or command id; 0xFFFFFFFF when there is none.
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
