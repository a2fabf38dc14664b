// The window's side of its accessible contents: the window's interface with its child
// windows, its table and its items, the factory that gives it to a window with content, and
// the notices of change.

#include "platform/wnd/accessible.h"

#include "platform/wnd/accessible_qt.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_qt.h"

#include <utility>

#include <QAccessibleWidget>
#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// The widget property that carries a window's content description.
constexpr const char* kContentProperty = "orbaAccessibleContent";

QAccessible::Role WindowRole(const QWidget* widget) {
    if (!widget->isWindow())
        return QAccessible::Client;
    return qobject_cast<const QDialog*>(widget) ? QAccessible::Dialog : QAccessible::Window;
}

// The window with its child windows first, then its table, then its items.
class CWindowAccessible final : public QAccessibleWidget {
public:
    explicit CWindowAccessible(QWidget* widget) : QAccessibleWidget(widget, WindowRole(widget)) {}

    int childCount() const override { return WidgetChildren() + OwnChildren(); }
    // Splits one index over child windows, the table when there is one, and the items. With 2
    // child windows, a table and 3 items, index 4 becomes 4 - 2 - 1 = 1, the second item; an index
    // past the last item ends as null in Item.
    QAccessibleInterface* child(int index) const override {
        const int widgets = WidgetChildren();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        index -= widgets;
        if (HasTable()) {
            if (index == 0)
                return Table();
            --index;
        }
        return Item(index);
    }
    // Reverses child(): in the same example item 1 gives 2 + 1 + 1 = 4. Looking a child up
    // compares only the interfaces already made and creates none.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int widgets = WidgetChildren();
        if (m_table.IndexOf(child) == 0)
            return widgets;
        if (const int item = m_items.IndexOf(child); item >= 0)
            return widgets + (HasTable() ? 1 : 0) + item;
        return QAccessibleWidget::indexOfChild(child);
    }
    // Goes from the last child to the first, so where areas overlap an item wins over the table
    // and the table over a child window.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int k = childCount() - 1; k >= 0; --k)
            if (QAccessibleInterface* c = child(k);
                c && !c->state().invisible && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

    QAccessibleInterface* Table() const {
        return m_table.At(0, 1, [this] {
            return NewAccessibleTable(widget(), const_cast<CWindowAccessible*>(this));
        });
    }
    QAccessibleInterface* Item(int index) const {
        const IAccessibleContent* content = ContentOf(widget());
        if (!content)
            return nullptr;
        return m_items.At(index, content->AccessibleItemCount(), [this, index] {
            return NewAccessibleItem(widget(), const_cast<CWindowAccessible*>(this), index);
        });
    }

private:
    int WidgetChildren() const { return QAccessibleWidget::childCount(); }
    // The table takes up an index only while it has rows; child, childCount and indexOfChild must
    // agree on this, or the item indexes shift by one.
    bool HasTable() const {
        const IAccessibleContent* content = ContentOf(widget());
        return content && content->AccessibleTableRows() > 0;
    }
    int OwnChildren() const {
        const IAccessibleContent* content = ContentOf(widget());
        return content ? (HasTable() ? 1 : 0) + content->AccessibleItemCount() : 0;
    }

    // Table and items have separate holders, so an item keeps its slot whether or not there is a
    // table. Mutable, because Qt's const queries make the children on first use.
    mutable CChildInterfaces m_table;
    mutable CChildInterfaces m_items;
};

// Null, for an object that is no widget or carries no content, leaves the object to Qt's other
// factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return ContentOf(widget) ? new CWindowAccessible(widget) : nullptr;
}

CWindowAccessible* WindowAccessibleOf(CWnd& wnd) {
    QWidget* widget = WidgetOf(&wnd);
    // Without content the query below would make and cache a plain interface for nothing.
    if (!widget || !ContentOf(widget))
        return nullptr;
    return dynamic_cast<CWindowAccessible*>(QAccessible::queryAccessibleInterface(widget));
}

} // namespace

IAccessibleContent* ContentOf(const QWidget* widget) {
    if (!widget)
        return nullptr;
    // The cast back from void* is valid because SetAccessibleContent stores exactly an
    // IAccessibleContent pointer; a property never set reads as null.
    return static_cast<IAccessibleContent*>(widget->property(kContentProperty).value<void*>());
}

QRect AccessibleScreenRect(const QWidget* widget, const RECT& rect) {
    if (!widget)
        return {};
    const QPoint topLeft = widget->mapToGlobal(QPoint(rect.left, rect.top));
    // The size is given rather than a second corner, since RECT's right and bottom are exclusive:
    // left 10 and right 50 make a width of 40.
    return {topLeft, QSize(rect.right - rect.left, rect.bottom - rect.top)};
}

void RunAccessibleActionLater(QWidget* widget, std::function<void(IAccessibleContent&)> action) {
    QMetaObject::invokeMethod(
        widget,
        [widget = QPointer<QWidget>(widget), action = std::move(action)] {
            // The content is looked up when the queued call runs, not when it was queued, as it
            // may have been taken away in between.
            if (IAccessibleContent* content = ContentOf(widget))
                action(*content);
        },
        Qt::QueuedConnection);
}

void SetAccessibleContent(CWnd& wnd, IAccessibleContent* content) {
    // A function static, so the factory is installed once however many windows get content.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
    QWidget* widget = WidgetOf(&wnd);
    if (!widget)
        return;
    // Set before the query below: if nothing is cached yet, that query already runs the factory,
    // which must find the content.
    widget->setProperty(kContentProperty, QVariant::fromValue(static_cast<void*>(content)));
    // Without content the window's interface reads as a plain window.
    if (!content)
        return;
    // An interface made before the content was known stays cached; drop it so that the next
    // query goes through the factory.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
        cached && !dynamic_cast<CWindowAccessible*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

bool IsAccessibilityActive() {
    return QAccessible::isActive();
}

void NotifyAccessibleCellChanged(CWnd& wnd, int row, int column) {
    if (!IsAccessibilityActive())
        return;
    if (CWindowAccessible* window = WindowAccessibleOf(wnd))
        NotifyAccessibleTableCell(window->Table(), row, column);
}

void NotifyAccessibleItemChanged(CWnd& wnd, int index) {
    // Checked first, so that with no client listening no interface is made and the content is not
    // asked.
    if (!IsAccessibilityActive())
        return;
    if (CWindowAccessible* window = WindowAccessibleOf(wnd))
        NotifyAccessibleItem(window->Item(index));
}

void SetAccessibleName(CWnd& wnd, const char* name) {
    if (QWidget* widget = WidgetOf(&wnd))
        widget->setAccessibleName(QString::fromUtf8(name));
}
