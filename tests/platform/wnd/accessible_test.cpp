// A window's self-painted contents as accessible objects, on the offscreen platform: a fake
// description of a 2 × 3 table and three items, read through Qt's accessible interfaces.

#include "platform/wnd/accessible.h"
#include "platform/wnd/button.h"
#include "platform/wnd/wnd_qt.h"
#include "test_wnd.h"

#include <QAccessible>
#include <QTest>

namespace {

// Checks one window's accessible tree against content whose answers the tests change in place.
// FakeContent works out its cells and items on each call, and its activation methods record a
// number or flip a switch, so a test sees both what is read and what is triggered. The window and
// its button are made once and shared, while init gives every test fresh content and attaches it
// again. Actions arrive through the event loop, so a test must let the loop run before it looks
// for their effect.
class FakeContent : public IAccessibleContent {
public:
    std::string AccessibleTableName() const override { return "grid"; }
    int AccessibleTableRows() const override { return rows; }
    int AccessibleTableColumns() const override { return 3; }
    // Three columns of 30 and two rows of 40 give {10, 20, 100, 100}. The height does not follow
    // `rows`.
    RECT AccessibleTableRect() const override { return {10, 20, 10 + 3 * 30, 20 + 2 * 40}; }
    SAccessibleCell AccessibleCell(int row, int column) const override {
        SAccessibleCell cell;
        cell.name = "cell " + std::to_string(row) + "," + std::to_string(column);
        // In client coordinates: cell (1, 2) is {70, 60, 100, 100}, so neighbouring cells share an
        // edge value.
        cell.rect = {10 + 30 * column, 20 + 40 * row, 40 + 30 * column, 60 + 40 * row};
        // Selection and focus sit on different cells, so a mix-up of the two states shows.
        cell.selected = row == 1 && column == 2;
        cell.focused = row == 0 && column == 1;
        return cell;
    }
    void ActivateAccessibleCell(int row, int column) override {
        // The row-major number of the cell, as in the table's child order: (1, 1) is 1 * 3 + 1 =
        // 4.
        activated.push_back(row * 3 + column);
    }
    int AccessibleItemCount() const override { return 3; }
    SAccessibleItem AccessibleItem(int index) const override {
        switch (index) {
        case 0:
            return {EAccessibleRole::Text, "score", "1100", {0, 0, 50, 10}};
        case 1:
            return {EAccessibleRole::Switch, "sound", "", {60, 0, 70, 10}, on};
        default:
            // Index 2 and any other land here; `shown` is read back by the test, reversed, as the
            // invisible state.
            return {EAccessibleRole::Picture, "paused", "", {0, 0, 200, 100}, false, shown};
        }
    }
    void ActivateAccessibleItem(int index) override {
        if (index == 1)
            on = !on;
    }

    // Zero takes the table out of the tree, and the items move up one place.
    int rows = 2;
    bool on = true;
    bool shown = false;
    std::vector<int> activated;
};

} // namespace

class AccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_wnd.Create(200, 150));
        m_button.Create("OK", WS_CHILD | WS_VISIBLE, RECT{150, 120, 190, 140}, &m_wnd, 7);
        m_wnd.ShowWindow(SW_SHOW);
    }
    void init() {
        // The assignment keeps the object's address, but a test may have detached it, so it is
        // attached anew.
        m_content = {};
        SetAccessibleContent(m_wnd, &m_content);
    }
    void cleanupTestCase() {
        // The content is detached while both objects still exist.
        SetAccessibleContent(m_wnd, nullptr);
        m_wnd.DestroyWindow();
    }

    void theChildWindowsComeFirstThenTheTableThenTheItems() {
        QAccessibleInterface* window = Window();
        QCOMPARE(window->childCount(), 1 + 1 + 3);
        QCOMPARE(window->child(0)->role(), QAccessible::Button);
        QCOMPARE(window->child(1)->role(), QAccessible::Table);
        QCOMPARE(window->child(2)->role(), QAccessible::StaticText);
        QCOMPARE(window->child(3)->role(), QAccessible::CheckBox);
        QCOMPARE(window->child(4)->role(), QAccessible::Graphic);
        QVERIFY(!window->child(5));
        // Index to child and back must agree for every kind of child.
        for (int k = 0; k < 5; ++k)
            QCOMPARE(window->indexOfChild(window->child(k)), k);
        QCOMPARE(window->child(1)->parent(), window);
        QCOMPARE(window->child(4)->parent(), window);
    }

    void theTableHoldsItsCellsWithNamesPlacesAndStates() {
        QAccessibleInterface* table = Window()->child(1);
        QCOMPARE(table->text(QAccessible::Name), QString("grid"));
        QCOMPARE(table->childCount(), 6);
        QCOMPARE(table->tableInterface()->rowCount(), 2);
        QCOMPARE(table->tableInterface()->columnCount(), 3);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
        // Children run row by row: 1 * 3 + 2 = 5.
        QCOMPARE(cell, table->child(5));
        QCOMPARE(cell->text(QAccessible::Name), QString("cell 1,2"));
        QCOMPARE(cell->parent(), table);
        QCOMPARE(cell->tableCellInterface()->table(), table);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 2);
        // Accessible rectangles are in screen coordinates, so the client's origin is added to the
        // cell's (70, 60).
        const QPoint origin = WidgetOf(&m_wnd)->mapToGlobal(QPoint(0, 0));
        QCOMPARE(cell->rect(), QRect(origin + QPoint(70, 60), QSize(30, 40)));
        QCOMPARE(table->childAt(origin.x() + 75, origin.y() + 65), cell);
        QVERIFY(cell->state().selected && !cell->state().focused);
        QVERIFY(table->child(1)->state().focused);
        QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{cell});
        QVERIFY(!table->tableInterface()->cellAt(2, 0));
        QVERIFY(!table->tableInterface()->cellAt(0, 3));
    }

    void aCellsActionRunsFromTheEventLoop() {
        QAccessibleInterface* cell = Window()->child(1)->child(4);
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The action has only been queued so far; QTRY_COMPARE below runs the loop that delivers
        // it.
        QVERIFY(m_content.activated.empty());
        QTRY_COMPARE(m_content.activated, std::vector<int>{4});
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // A toggle is not an action of a cell. The wait gives a wrongly queued call time to
        // arrive.
        QTest::qWait(10);
        QCOMPARE(m_content.activated.size(), size_t(1));
    }

    void itemsReadAsTheirRolesSay() {
        QAccessibleInterface* window = Window();
        QAccessibleInterface* text = window->child(2);
        QCOMPARE(text->text(QAccessible::Name), QString("score 1100"));
        QCOMPARE(text->text(QAccessible::Value), QString("1100"));
        QVERIFY(!text->actionInterface());
        QAccessibleInterface* toggle = window->child(3);
        QCOMPARE(toggle->role(), QAccessible::CheckBox);
        QVERIFY(toggle->state().checkable && toggle->state().checked);
        toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(!m_content.on);
        // The interface fetched before the change reads the content live.
        QCOMPARE(toggle->role(), QAccessible::CheckBox);
        QVERIFY(toggle->state().checkable && !toggle->state().checked);
        QAccessibleInterface* picture = window->child(4);
        QVERIFY(picture->state().invisible);
        m_content.shown = true;
        QVERIFY(!picture->state().invisible);
    }

    void withoutContentTheWindowHasOnlyItsChildWindows() {
        QAccessibleInterface* window = Window();
        // Fetched while the table exists and kept, to see how a stale cell behaves once its
        // content is gone.
        QAccessibleInterface* cell = window->child(1)->child(0);
        m_content.rows = 0;
        QCOMPARE(window->childCount(), 1 + 3);
        QCOMPARE(window->child(1)->role(), QAccessible::StaticText);
        SetAccessibleContent(m_wnd, nullptr);
        QCOMPARE(window->childCount(), 1);
        QVERIFY(!cell->isValid());
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(10);
        QVERIFY(m_content.activated.empty());
    }

    void childWindowsTakeTheirNames() {
        SetAccessibleName(m_button, "confirm");
        QCOMPARE(Window()->child(0)->text(QAccessible::Name), QString("confirm"));
    }

private:
    QAccessibleInterface* Window() {
        // Qt's cache owns the interface, so callers must not delete it.
        return QAccessible::queryAccessibleInterface(WidgetOf(&m_wnd));
    }

    TestWnd m_wnd;
    CButton m_button;
    FakeContent m_content;
};

QTEST_MAIN(AccessibleTest)
#include "accessible_test.moc"
