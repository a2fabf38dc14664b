#pragma once
// The Qt side of the accessible contents, shared by the window's interface (accessible.cpp),
// the board table with its cells (accessible_table.cpp) and the items (accessible_item.cpp):
// how a widget carries its content description, and how the interfaces made for it reach
// clients.

#include "platform/wnd/accessible.h"

#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QRect>
#include <QString>

class QWidget;

// The content description `widget` carries, or null (also for a null widget).
IAccessibleContent* ContentOf(const QWidget* widget);

inline QString AccessibleText(const std::string& text) {
    return QString::fromStdString(text);
}

// `rect` in `widget`'s client pixels, in screen pixels; empty for a null widget.
QRect AccessibleScreenRect(const QWidget* widget, const RECT& rect);

inline void SendAccessibleEvent(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

// Runs `action` on `widget`'s content from the event loop, after the client's request has
// returned: an action may open a message box with a loop of its own. Nothing runs once the
// widget or its content is gone.
void RunAccessibleActionLater(QWidget* widget, std::function<void(IAccessibleContent&)> action);

// The interfaces a parent made for its children, held by their ids. The accessibility cache
// owns them once registered, and as the application ends it deletes them in any order, so a
// parent never touches a child through a pointer it kept: it asks the cache by id, and asking
// to delete an id already gone does nothing.
class CChildInterfaces {
public:
    CChildInterfaces() = default;
    CChildInterfaces(const CChildInterfaces&) = delete;
    CChildInterfaces& operator=(const CChildInterfaces&) = delete;
    ~CChildInterfaces() {
        for (QAccessible::Id id : m_ids)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    // Child `index` of `count`, made by `make` the first time it is asked for.
    template <class Make> QAccessibleInterface* At(int index, int count, Make make) {
        if (index < 0 || index >= count)
            return nullptr;
        if (m_ids.size() < static_cast<size_t>(count))
            m_ids.resize(static_cast<size_t>(count), 0);
        QAccessible::Id& id = m_ids[static_cast<size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(make());
        return QAccessible::accessibleInterface(id);
    }
    // The index of `child` among those made so far, or -1.
    int IndexOf(const QAccessibleInterface* child) const {
        for (size_t k = 0; child && k < m_ids.size(); ++k)
            if (m_ids[k] && QAccessible::accessibleInterface(m_ids[k]) == child)
                return static_cast<int>(k);
        return -1;
    }

private:
    std::vector<QAccessible::Id> m_ids;
};

// The board table of `widget`'s content, a child of `parent`, with a cell interface for each
// of its cells.
QAccessibleInterface* NewAccessibleTable(QWidget* widget, QAccessibleInterface* parent);
// Tells clients what changed in cell (`row`, `column`) of `table` (made by NewAccessibleTable)
// since they were last told; nothing for a cell outside the table.
void NotifyAccessibleTableCell(QAccessibleInterface* table, int row, int column);

// Item `index` of `widget`'s content (a labelled text, a switch, a picture or the status
// line), a child of `parent`.
QAccessibleInterface* NewAccessibleItem(QWidget* widget, QAccessibleInterface* parent, int index);
// Tells clients what changed in `item` (made by NewAccessibleItem) since they were last told.
void NotifyAccessibleItem(QAccessibleInterface* item);
