// The board of a window's content as a table of cells: each cell reads as its name, is
// selectable and focusable, and its action clicks it.

#include "platform/wnd/accessible_qt.h"

#include <QPointer>
#include <QWidget>

namespace {

// Cells and table refer to each other: the table makes cells, and a cell names the table as its
// parent. The cell's methods that need the full table type are therefore defined after both
// classes.
class CTableAccessible;

// One cell, which keeps only its position and what clients were last told. Name, area and states
// are asked from the content at each query, so a query cannot return an outdated copy.
class CCellAccessible final : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    CCellAccessible(QWidget* widget, CTableAccessible* table, int row, int column)
        : m_widget(widget), m_table(table), m_row(row), m_column(column) {}

    // Turns false as soon as the widget is destroyed or its content is taken away, even if a
    // client still holds the interface.
    bool isValid() const override { return m_widget && ContentOf(m_widget); }
    // No QObject stands behind a cell, so clients reach it through its parent and its id in the
    // accessibility cache.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? AccessibleText(Cell().name) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return AccessibleScreenRect(m_widget, Cell().rect); }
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
    // The casts matter: with several base classes each interface lies at its own address within
    // the object, and the caller turns the void pointer straight back into the interface it asked
    // for.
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
        // Row and column are copied into the action, which must not use this cell: it runs after
        // the request has returned, when the cell may already be deleted.
        if (name == pressAction() && m_widget)
            RunAccessibleActionLater(m_widget,
                                     [row = m_row, column = m_column](IAccessibleContent& content) {
                                         content.ActivateAccessibleCell(row, column);
                                     });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Tells clients what changed since they were last told: the name, the selection, the focus.
    void NotifyChanges() {
        const SAccessibleCell cell = Cell();
        const QString name = AccessibleText(cell.name);
        if (name != m_told.name)
            SendAccessibleEvent(QAccessibleEvent(this, QAccessible::NameChanged));
        // The flags say which states changed, not their new values; a client reads those from
        // state(). A cell that loses its selection thus also sets changed.selected to true.
        QAccessible::State changed;
        changed.selected = cell.selected != m_told.selected;
        changed.focused = cell.focused != m_told.focused;
        if (changed.selected || changed.focused)
            SendAccessibleEvent(QAccessibleStateChangeEvent(this, changed));
        // Sent only on gaining the focus. When it moves from cell (0, 0) to (0, 1), notifying both
        // gives a state change for each, and a focus event for the second alone.
        if (cell.focused && !m_told.focused)
            SendAccessibleEvent(QAccessibleEvent(this, QAccessible::Focus));
        // Remembered last, since the comparisons above need the old values; a second call without
        // a change then sends nothing.
        m_told = {name, cell.selected, cell.focused};
    }

private:
    // Starts as an unnamed, unselected, unfocused cell, so the first notice for a cell with a name
    // reports that name as changed.
    struct STold {
        QString name;
        bool selected = false;
        bool focused = false;
    };

    // Without content an empty cell stands in, so the queries above need no null check of their
    // own.
    SAccessibleCell Cell() const {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleCell(m_row, m_column) : SAccessibleCell{};
    }

    // Becomes null by itself when the widget is destroyed, which the checks on m_widget rely on.
    QPointer<QWidget> m_widget;
    // Not owned. The table's m_cells deletes the cells from the cache when the table is destroyed.
    CTableAccessible* m_table;
    int m_row;
    int m_column;
    STold m_told;
};

// The table makes a cell interface when it is first asked for and finds it again by index in
// m_cells. Its size comes from the content at each query.
class CTableAccessible final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    CTableAccessible(QWidget* widget, QAccessibleInterface* parent)
        : m_widget(widget), m_parent(parent) {}

    bool isValid() const override { return m_widget && ContentOf(m_widget); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    // Tests the cells row by row and returns the first that contains the screen point. Each test
    // asks the content for that cell's area.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int k = 0; k < childCount(); ++k)
            if (QAccessibleInterface* cell = child(k); cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // Cells are numbered row by row: with 9 columns, index 11 is row 1, column 2. The range
        // check also guards the division, since with no columns childCount is 0 and no index
        // passes.
        return index >= 0 && index < childCount() ? cellAt(index / columns, index % columns)
                                                  : nullptr;
    }
    int childCount() const override { return rowCount() * columnCount(); }
    // A cell's slot in m_cells is its child index, so no conversion is needed; a cell not made yet
    // gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return m_cells.IndexOf(child);
    }
    QString text(QAccessible::Text t) const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return t == QAccessible::Name && content ? AccessibleText(content->AccessibleTableName())
                                                 : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? AccessibleScreenRect(m_widget, content->AccessibleTableRect()) : QRect();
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
        // The slot must match the numbering in child(): row 1, column 2 of 9 columns is 1 * 9 + 2
        // = 11. Capturing by reference is fine here, as At calls the function before it returns.
        return m_cells.At(row * columns + column, rows * columns, [&] {
            return new CCellAccessible(m_widget, const_cast<CTableAccessible*>(this), row, column);
        });
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    // Walks the whole table, so the first call makes an interface for every cell.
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
    // Without content both counts are 0, so childCount is 0 and the loops over the cells do
    // nothing.
    int rowCount() const override {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleTableRows() : 0;
    }
    // Selection exists for single cells only: no row or column ever counts as selected, and
    // requests to select one are refused.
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
    // Mutable because cellAt is const yet makes cells on demand.
    mutable CChildInterfaces m_cells;
};

QAccessibleInterface* CCellAccessible::parent() const {
    return m_table;
}

QAccessibleInterface* CCellAccessible::table() const {
    return m_table;
}

} // namespace

// The caller must register the result, as CChildInterfaces::At does; from then on the
// accessibility cache owns it.
QAccessibleInterface* NewAccessibleTable(QWidget* widget, QAccessibleInterface* parent) {
    return new CTableAccessible(widget, parent);
}

void NotifyAccessibleTableCell(QAccessibleInterface* table, int row, int column) {
    // Null for an interface that is no table; cellAt gives null for a position outside it, and the
    // cast below passes that null on, so neither case sends anything.
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (auto* cell = cells ? dynamic_cast<CCellAccessible*>(cells->cellAt(row, column)) : nullptr)
        cell->NotifyChanges();
}
