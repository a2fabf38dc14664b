#include "platform/wnd/accessible.h"

#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_qt.h"

#include <functional>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// The widget property that carries a window's content description.
constexpr const char* kContentProperty = "orbaAccessibleContent";

IAccessibleContent* ContentOf(const QWidget* widget) {
    if (!widget)
        return nullptr;
    return static_cast<IAccessibleContent*>(widget->property(kContentProperty).value<void*>());
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QRect ScreenRect(const QWidget* widget, const RECT& rect) {
    if (!widget)
        return {};
    const QPoint topLeft = widget->mapToGlobal(QPoint(rect.left, rect.top));
    return {topLeft, QSize(rect.right - rect.left, rect.bottom - rect.top)};
}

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

void Send(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

// An action may open a message box with a loop of its own; run from the event loop, it lets
// the client's call return first.
void Later(QWidget* widget, std::function<void(IAccessibleContent&)> action) {
    QMetaObject::invokeMethod(
        widget,
        [widget = QPointer<QWidget>(widget), action = std::move(action)] {
            if (IAccessibleContent* content = ContentOf(widget))
                action(*content);
        },
        Qt::QueuedConnection);
}

class CTableAccessible;

class CCellAccessible final : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    CCellAccessible(QWidget* widget, CTableAccessible* table, int row, int column)
        : m_widget(widget), m_table(table), m_row(row), m_column(column) {}

    bool isValid() const override { return m_widget && ContentOf(m_widget); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Text(Cell().name) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ScreenRect(m_widget, Cell().rect); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        const SAccessibleCell cell = Cell();
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = cell.selected;
        state.focused = cell.focused;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return Cell().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && m_widget)
            Later(m_widget, [row = m_row, column = m_column](IAccessibleContent& content) {
                content.ActivateAccessibleCell(row, column);
            });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Tells clients what changed since they were last told: the name, the selection, the focus.
    void NotifyChanges() {
        const SAccessibleCell cell = Cell();
        const QString name = Text(cell.name);
        if (name != m_told.name)
            Send(QAccessibleEvent(this, QAccessible::NameChanged));
        QAccessible::State changed;
        changed.selected = cell.selected != m_told.selected;
        changed.focused = cell.focused != m_told.focused;
        if (changed.selected || changed.focused)
            Send(QAccessibleStateChangeEvent(this, changed));
        if (cell.focused && !m_told.focused)
            Send(QAccessibleEvent(this, QAccessible::Focus));
        m_told = {name, cell.selected, cell.focused};
    }

private:
    struct STold {
        QString name;
        bool selected = false;
        bool focused = false;
    };

    SAccessibleCell Cell() const {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleCell(m_row, m_column) : SAccessibleCell{};
    }

    QPointer<QWidget> m_widget;
    CTableAccessible* m_table;
    int m_row;
    int m_column;
    STold m_told;
};

class CTableAccessible final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    CTableAccessible(QWidget* widget, QAccessibleInterface* parent)
        : m_widget(widget), m_parent(parent) {}

    bool isValid() const override { return m_widget && ContentOf(m_widget); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int k = 0; k < childCount(); ++k)
            if (QAccessibleInterface* cell = child(k); cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        return index >= 0 && index < childCount() ? cellAt(index / columns, index % columns)
                                                  : nullptr;
    }
    int childCount() const override { return rowCount() * columnCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return m_cells.IndexOf(child);
    }
    QString text(QAccessible::Text t) const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return t == QAccessible::Name && content ? Text(content->AccessibleTableName()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? ScreenRect(m_widget, content->AccessibleTableRect()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const int rows = rowCount(), columns = columnCount();
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            return nullptr;
        return m_cells.At(row * columns + column, rows * columns, [&] {
            return new CCellAccessible(m_widget, const_cast<CTableAccessible*>(this), row, column);
        });
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> selected;
        for (int k = 0; k < childCount(); ++k)
            if (child(k)->state().selected)
                selected << child(k);
        return selected;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleTableColumns() : 0;
    }
    int rowCount() const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleTableRows() : 0;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<QWidget> m_widget;
    QAccessibleInterface* m_parent;
    mutable CChildInterfaces m_cells;
};

QAccessibleInterface* CCellAccessible::parent() const {
    return m_table;
}

QAccessibleInterface* CCellAccessible::table() const {
    return m_table;
}

class CItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CItemAccessible(QWidget* widget, QAccessibleInterface* parent, int index)
        : m_widget(widget), m_parent(parent), m_index(index) {}

    bool isValid() const override { return m_widget && ContentOf(m_widget); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const SAccessibleItem item = Item();
        if (t == QAccessible::Value)
            return Text(item.value);
        if (t != QAccessible::Name)
            return {};
        // A text reads as its label and its text, so a client that shows names shows both.
        return item.role == EAccessibleRole::Text ? Text(item.name + " " + item.value)
                                                  : Text(item.name);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ScreenRect(m_widget, Item().rect); }
    QAccessible::Role role() const override {
        switch (Item().role) {
        case EAccessibleRole::Text:
            return QAccessible::StaticText;
        case EAccessibleRole::ToggleButton:
            return QAccessible::Button;
        case EAccessibleRole::Picture:
            return QAccessible::Graphic;
        case EAccessibleRole::Status:
            return QAccessible::StatusBar;
        }
        return QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        const SAccessibleItem item = Item();
        QAccessible::State state;
        state.invisible = !item.visible;
        if (item.role == EAccessibleRole::ToggleButton) {
            state.checkable = true;
            state.checked = item.checked;
            state.focusable = false;
        }
        if (item.role == EAccessibleRole::Status || item.role == EAccessibleRole::Text)
            state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && Item().role == EAccessibleRole::ToggleButton
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if ((name == toggleAction() || name == pressAction()) && m_widget)
            Later(m_widget, [index = m_index](IAccessibleContent& content) {
                content.ActivateAccessibleItem(index);
            });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Tells clients what changed since they were last told; a status line is read out as an
    // alert, a picture shows or hides.
    void NotifyChanges() {
        const SAccessibleItem item = Item();
        const QString name = text(QAccessible::Name);
        if (name != m_told.name) {
            Send(QAccessibleEvent(this, QAccessible::NameChanged));
            if (item.role == EAccessibleRole::Status && !name.isEmpty())
                Send(QAccessibleEvent(this, QAccessible::Alert));
        }
        if (item.checked != m_told.checked) {
            QAccessible::State changed;
            changed.checked = true;
            Send(QAccessibleStateChangeEvent(this, changed));
        }
        if (item.visible != m_told.visible)
            Send(QAccessibleEvent(this, item.visible ? QAccessible::ObjectShow
                                                     : QAccessible::ObjectHide));
        m_told = {name, item.checked, item.visible};
    }

private:
    struct STold {
        QString name;
        bool checked = false;
        bool visible = true;
    };

    SAccessibleItem Item() const {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleItem(m_index) : SAccessibleItem{};
    }

    QPointer<QWidget> m_widget;
    QAccessibleInterface* m_parent;
    int m_index;
    STold m_told;
};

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
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int widgets = WidgetChildren();
        if (m_table.IndexOf(child) == 0)
            return widgets;
        if (const int item = m_items.IndexOf(child); item >= 0)
            return widgets + (HasTable() ? 1 : 0) + item;
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int k = childCount() - 1; k >= 0; --k)
            if (QAccessibleInterface* c = child(k);
                c && !c->state().invisible && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

    QAccessibleInterface* Table() const {
        return m_table.At(0, 1, [this] {
            return new CTableAccessible(widget(), const_cast<CWindowAccessible*>(this));
        });
    }
    QAccessibleInterface* Item(int index) const {
        const IAccessibleContent* content = ContentOf(widget());
        if (!content)
            return nullptr;
        return m_items.At(index, content->AccessibleItemCount(), [this, index] {
            return new CItemAccessible(widget(), const_cast<CWindowAccessible*>(this), index);
        });
    }

private:
    int WidgetChildren() const { return QAccessibleWidget::childCount(); }
    bool HasTable() const {
        const IAccessibleContent* content = ContentOf(widget());
        return content && content->AccessibleTableRows() > 0;
    }
    int OwnChildren() const {
        const IAccessibleContent* content = ContentOf(widget());
        return content ? (HasTable() ? 1 : 0) + content->AccessibleItemCount() : 0;
    }

    mutable CChildInterfaces m_table;
    mutable CChildInterfaces m_items;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return ContentOf(widget) ? new CWindowAccessible(widget) : nullptr;
}

CWindowAccessible* WindowAccessibleOf(CWnd& wnd) {
    QWidget* widget = WidgetOf(&wnd);
    if (!widget || !ContentOf(widget))
        return nullptr;
    return dynamic_cast<CWindowAccessible*>(QAccessible::queryAccessibleInterface(widget));
}

} // namespace

void SetAccessibleContent(CWnd& wnd, IAccessibleContent* content) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
    QWidget* widget = WidgetOf(&wnd);
    if (!widget)
        return;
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
    CWindowAccessible* window = WindowAccessibleOf(wnd);
    auto* table = window ? window->Table()->tableInterface() : nullptr;
    if (auto* cell = table ? dynamic_cast<CCellAccessible*>(table->cellAt(row, column)) : nullptr)
        cell->NotifyChanges();
}

void NotifyAccessibleItemChanged(CWnd& wnd, int index) {
    if (!IsAccessibilityActive())
        return;
    CWindowAccessible* window = WindowAccessibleOf(wnd);
    if (auto* item = window ? dynamic_cast<CItemAccessible*>(window->Item(index)) : nullptr)
        item->NotifyChanges();
}

void SetAccessibleName(CWnd& wnd, const char* name) {
    if (QWidget* widget = WidgetOf(&wnd))
        widget->setAccessibleName(QString::fromUtf8(name));
}
