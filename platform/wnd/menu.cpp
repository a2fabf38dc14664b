/*
 * Builds a tree of menus from JSON and answers queries on it by position or command id. Parsing
 * makes a bar whose popups are filled recursively, each menu owning its submenus. The caller owns
 * only the root handle and must release it through DestroyMenu; handles from GetSubMenu are
 * borrowed from that tree. Positions count from zero and include separators.
 */
#include "platform/wnd/menu.h"

#include "platform/resources.h"
#include "platform/wnd/menu_qt.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr UINT kNone = 0xFFFFFFFF;

MenuItem ItemOf(const QJsonObject& object, HMENU__& menu);

std::unique_ptr<HMENU__> PopupOf(const QJsonArray& items) {
    auto menu = std::make_unique<HMENU__>();
    for (const QJsonValue& value : items)
        menu->items.push_back(ItemOf(value.toObject(), *menu));
    return menu;
}

MenuItem ItemOf(const QJsonObject& object, HMENU__& menu) {
    MenuItem item;
    item.text = object.value(QLatin1String("text")).toString().toStdString();
    item.separator = object.value(QLatin1String("separator")).toBool();
    item.id = static_cast<UINT>(object.value(QLatin1String("id")).toInt());
    // The mere presence of "items" makes this a popup, even with an empty array. The recursion
    // gives the submenu its own default position, separate from that of `menu`.
    if (object.contains(QLatin1String("items")))
        item.popup = PopupOf(object.value(QLatin1String("items")).toArray());
    // The item is not yet in the list, so the current size is the position it will get: a third
    // item sees size 2. If several items are marked, the last one wins.
    if (object.value(QLatin1String("default")).toBool())
        menu.defaultPosition = static_cast<int>(menu.items.size());
    return item;
}

bool HasItem(HMENU menu, int position) {
    return menu && position >= 0 && position < static_cast<int>(menu->items.size());
}

} // namespace

HMENU ParseMenu(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return nullptr;
    const QJsonObject object = document.object();
    if (!object.value(QLatin1String("popups")).isArray())
        return nullptr;
    auto bar = std::make_unique<HMENU__>();
    for (const QJsonValue& value : object.value(QLatin1String("popups")).toArray()) {
        const QJsonObject popup = value.toObject();
        // Entries of the bar take only a text and a popup; "id", "separator" and "default" are not
        // read at this level, so the bar starts without a default item.
        MenuItem item;
        item.text = popup.value(QLatin1String("text")).toString().toStdString();
        item.popup = PopupOf(popup.value(QLatin1String("items")).toArray());
        bar->items.push_back(std::move(item));
    }
    // Ownership passes to the caller here; until then an early exit would free the partial tree.
    return bar.release();
}

HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName) {
    if (!lpMenuName || !IS_INTRESOURCE(lpMenuName))
        return nullptr;
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(lpMenuName));
    return ParseMenu(LoadResourceBytes(ResourceKind::Menu, id));
}

BOOL DestroyMenu(HMENU hMenu) {
    if (!hMenu)
        return FALSE;
    // Submenus go with their parent through unique_ptr, so a handle from GetSubMenu dangles
    // afterwards and must not be passed here itself.
    delete hMenu;
    return TRUE;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    return HasItem(hMenu, nPos) ? hMenu->items[static_cast<std::size_t>(nPos)].popup.get()
                                : nullptr;
}

int GetMenuItemCount(HMENU hMenu) {
    return hMenu ? static_cast<int>(hMenu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    if (!HasItem(hMenu, nPos))
        return kNone;
    const MenuItem& item = hMenu->items[static_cast<std::size_t>(nPos)];
    if (item.popup)
        return kNone;
    return item.separator ? 0 : item.id;
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
    if (!hMenu)
        return FALSE;
    // Tested before the search, since this value means "no default" in both lookup modes.
    if (uItem == kNone) {
        hMenu->defaultPosition = -1;
        return TRUE;
    }
    for (std::size_t i = 0; i < hMenu->items.size(); ++i) {
        const MenuItem& item = hMenu->items[i];
        // By id, only plain commands can match, as separators and popups usually carry id 0. By
        // position a popup is accepted too, but the next check still refuses a separator.
        const bool match =
            fByPos ? i == uItem : (!item.separator && !item.popup && item.id == uItem);
        if (match && !item.separator) {
            hMenu->defaultPosition = static_cast<int>(i);
            return TRUE;
        }
    }
    return FALSE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT) {
    // A default position of -1 fails the range check, which covers a menu without a default.
    if (!hMenu || !HasItem(hMenu, hMenu->defaultPosition))
        return kNone;
    if (fByPos)
        return static_cast<UINT>(hMenu->defaultPosition);
    return hMenu->items[static_cast<std::size_t>(hMenu->defaultPosition)].id;
}
