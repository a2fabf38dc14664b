// The main window and the leaderboard as a screen reader finds them, read through the
// accessible interfaces on the offscreen platform: the board as a table of named cells with
// their states and actions, the labelled texts, the speaker's switch, the pause picture, the
// status line's announcements, hit-testing over the board, the focus after a pair played with
// the keys, and the leaderboard's rows.

#include "dialogs/sort.h"
#include "game_window.h"
#include "platform/wnd/app.h"
#include "platform/wnd/wnd_qt.h"
#include "store/hero_store.h"
#include "ui/ball_names.h"

#include <cstdlib>
#include <set>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

QAccessibleInterface* Window(GameWindow& game) {
    // Qt's accessibility cache owns the interface returned, so the tests never delete it.
    return QAccessible::queryAccessibleInterface(WidgetOf(&game.wnd));
}

// The first child of `parent` with `role` whose name starts with `name`.
QAccessibleInterface* Child(QAccessibleInterface* parent, QAccessible::Role role,
                            const QString& name = {}) {
    // A null parent yields null, so lookups can be nested without a check in between. The default
    // empty name matches any child of the role, and matching by prefix finds a text such as "得分
    // 1100" by its label alone.
    for (int k = 0; parent && k < parent->childCount(); ++k) {
        QAccessibleInterface* child = parent->child(k);
        if (child && child->role() == role && child->text(QAccessible::Name).startsWith(name))
            return child;
    }
    return nullptr;
}

QAccessibleInterface* Cell(GameWindow& game, int cell) {
    QAccessibleInterface* table = Child(Window(game), QAccessible::Table);
    // Cells are numbered row by row, 16 to a row: cell 17 is row 1, column 1, counted from zero.
    return table ? table->tableInterface()->cellAt(cell / 16, cell % 16) : nullptr;
}

QString Name(QAccessibleInterface* iface) {
    // A missing element reads as an empty name, so the comparison fails with a message instead of
    // a crash.
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString Status(GameWindow& game) {
    return Name(Child(Window(game), QAccessible::StatusBar));
}

// The interface must exist and offer actions, as neither is checked here. The window acts on the
// press only after this call has returned, so callers wait for the effect with QTRY_COMPARE or
// qWait.
void Press(QAccessibleInterface* iface) {
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QString Expected(int cell, const char* face) {
    // The spoken places count from one, so cell 17 reads "第2行第2列".
    return QString("第%1行第%2列 %3").arg(cell / 16 + 1).arg(cell % 16 + 1).arg(face);
}

// Rows of seventeen faces repeating with a shift, with one pair of face 35 in row 4: removing
// it leaves no move.
constexpr int kPairCell = 4 * 16 + 7;

void DealDeadBoardWithOneMove(COrbaWnd& wnd) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        wnd.m_balls[cell].m_bAlive = 1;
        // No face repeats within a row, since 16 columns use 16 different values out of 17. None
        // repeats within a column either: the shifts of rows 0 to 8 are 0, 3, 6, 9, 12, 15, 1, 4
        // and 7 modulo 17. So no two neighbours are alike.
        wnd.m_balls[cell].m_nFace = (cell % 16 + 3 * (cell / 16)) % 17;
    }
    // The other cells hold faces 0 to 16 only, so face 35 occurs exactly twice, on the two cells
    // side by side.
    wnd.m_balls[kPairCell].m_nFace = wnd.m_balls[kPairCell + 1].m_nFace = 35;
}

} // namespace

class OrbaWndAccessibleTest : public QObject {
    Q_OBJECT

    CWinApp m_app{"MyOrba"};

private slots:
    void theWindowHoldsItsButtonsTheBoardAndItsItems() {
        GameWindow game;
        QAccessibleInterface* window = Window(game);
        QVERIFY(window);
        // Five children come before the table, which is why its index below is 5. The six after it
        // are the level, score and time texts, the speaker, the pause picture and the status line.
        QCOMPARE(window->childCount(), 5 + 1 + 6);
        QVERIFY(Child(window, QAccessible::Button, "开始游戏"));
        QAccessibleInterface* table = Child(window, QAccessible::Table);
        QVERIFY(table);
        QCOMPARE(Name(table), QString("棋盘"));
        QCOMPARE(table->childCount(), 144);
        QCOMPARE(table->tableInterface()->rowCount(), 9);
        QCOMPARE(table->tableInterface()->columnCount(), 16);
        QCOMPARE(table->parent(), window);
        QCOMPARE(window->indexOfChild(table), 5);
        // Child 143 is the last cell: 8 × 16 + 15, so row 8 and column 15.
        QAccessibleInterface* last = table->child(143);
        QCOMPARE(last->tableCellInterface()->rowIndex(), 8);
        QCOMPARE(last->tableCellInterface()->columnIndex(), 15);
        QCOMPARE(table->indexOfChild(last), 143);
        const QPoint origin = WidgetOf(&game.wnd)->mapToGlobal(QPoint(0, 0));
        // With cells 42 wide and 48 high set edge to edge, this rectangle puts cell 0 at (675 - 15
        // × 42, 466 - 8 × 48) = (45, 82) in the client area.
        QCOMPARE(last->rect(), QRect(origin + QPoint(675, 466), QSize(42, 48)));
        // Hit-testing goes down one level at a time: the window answers with the table, and the
        // table has to be asked for the cell.
        QCOMPARE(window->childAt(origin.x() + 680, origin.y() + 470), table);
    }

    void everyCellReadsItsPlaceAndItsFace() {
        GameWindow game;
        // Emptied directly, without playing, so that the loop meets both an empty cell and cells
        // with balls.
        game.wnd.m_balls[17].m_bAlive = 0;
        for (int cell = 0; cell < kCellCount; ++cell) {
            const CBall& ball = game.wnd.m_balls[cell];
            QCOMPARE(Name(Cell(game, cell)),
                     Expected(cell, ball.m_bAlive ? BallFaceName(ball.m_nFace) : "空"));
        }
        // These two names are spelled out, so that a mistake in Expected shared with the window
        // would still show.
        QCOMPARE(Name(Cell(game, 0)).left(6), QString("第1行第1列"));
        QCOMPARE(Name(Cell(game, 17)), QString("第2行第2列 空"));
    }

    void theFacesHaveThirtySixDifferentNames() {
        std::set<std::string> names;
        for (int face = 0; face < kMaxFaces; ++face)
            names.insert(BallFaceName(face));
        QCOMPARE(names.size(), size_t(36));
        // A single "未知" among the names would still count as different from the others, so the
        // size alone would not reveal it.
        QVERIFY(!names.count("未知"));
        // Three fixed pairs tie names to face numbers; a table with its names swapped round would
        // pass the checks above.
        QCOMPARE(BallFaceName(5), "时钟");
        QCOMPARE(BallFaceName(2), "拉链");
        QCOMPARE(BallFaceName(15), "画笔");
    }

    void theSelectedAndTheHoveredCellCarryTheirStates() {
        GameWindow game;
        // Selection and hover go to different cells, so a state reported for the wrong one of the
        // two shows up. The loop also proves that no other cell carries either state.
        game.Click(CellCentre(20));
        game.MoveMouse(CellCentre(21));
        for (int cell = 0; cell < kCellCount; ++cell) {
            const QAccessible::State state = Cell(game, cell)->state();
            QCOMPARE(bool(state.selected), cell == 20);
            QCOMPARE(bool(state.focused), cell == 21);
            QVERIFY(state.selectable && state.focusable);
        }
        QCOMPARE(Child(Window(game), QAccessible::Table)->tableInterface()->selectedCellCount(), 1);
        game.Key(VK_ESCAPE);
        QVERIFY(!Cell(game, 20)->state().selected);
    }

    void aCellsActionPlaysAsAClickAfterTheCallReturned() {
        GameWindow game;
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        QVERIFY(a >= 0);
        QAccessibleInterface* first = Cell(game, a);
        QCOMPARE(first->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        Press(first);
        // -1 means that no cell is selected: the press has been taken but not yet played.
        QCOMPARE(game.wnd.m_nSelCell, -1);
        QTRY_COMPARE(game.wnd.m_nSelCell, a);
        QVERIFY(first->state().selected);
        Press(Cell(game, b));
        QTRY_COMPARE(game.wnd.m_nScore, 1100);
        QCOMPARE(Name(Cell(game, a)), Expected(a, "空"));
        QCOMPARE(Name(Child(Window(game), QAccessible::StaticText, "得分")), QString("得分 1100"));
        // The face can still be read after the pair is gone, because taking a ball off clears its
        // alive flag and keeps its face number.
        QCOMPARE(Status(game), QString("消除一对 ") + BallFaceName(game.wnd.m_balls[a].m_nFace));
    }

    void whilePausedACellsActionDoesNothing() {
        GameWindow game;
        game.Command(ID_BTN_PAUSE);
        Press(Cell(game, 3));
        // Presses are played late, so the selection would be -1 right after the call in any case;
        // only after a wait does the check prove something.
        QTest::qWait(20);
        QCOMPARE(game.wnd.m_nSelCell, -1);
    }

    void theLevelScoreAndTimeLeftAreLabelledTexts() {
        GameWindow game;
        QAccessibleInterface* window = Window(game);
        QAccessibleInterface* level = Child(window, QAccessible::StaticText, "关卡");
        QAccessibleInterface* time = Child(window, QAccessible::StaticText, "剩余时间");
        QVERIFY(level && time);
        QCOMPARE(Name(level), QString("关卡 1"));
        QCOMPARE(level->text(QAccessible::Value), QString("1"));
        // Level 1 takes 7 units a tick: 10000 units last 142.9 seconds.
        QCOMPARE(Name(time), QString("剩余时间 143 秒"));
        // The seconds are rounded up. At ten ticks a second, 71 units at 7 a tick last a little
        // over 10 ticks and read as 2 seconds, while 70 units last exactly 10 and read as 1. Zero
        // is read only when nothing is left.
        game.wnd.m_timeBar.m_nValue = 71;
        QCOMPARE(Name(time), QString("剩余时间 2 秒"));
        game.wnd.m_timeBar.m_nValue = 70;
        QCOMPARE(Name(time), QString("剩余时间 1 秒"));
        game.wnd.m_timeBar.m_nValue = 0;
        QCOMPARE(Name(time), QString("剩余时间 0 秒"));
    }

    // A switch both ways: a check box, checkable whether the sound is on or off.
    void theSpeakerIsASwitch() {
        GameWindow game;
        QAccessibleInterface* speaker = Child(Window(game), QAccessible::CheckBox, "声音");
        QVERIFY(speaker);
        QVERIFY(speaker->state().checkable);
        QVERIFY(speaker->state().checked);
        // The toggle too takes effect only after the call returns, so the flag is awaited.
        speaker->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(game.wnd.m_bSoundOn, FALSE);
        QCOMPARE(speaker->role(), QAccessible::CheckBox);
        QVERIFY(speaker->state().checkable);
        QVERIFY(!speaker->state().checked);
        game.Command(ID_BTN_PAUSE);
        // The sound is off by now, so a press that got through the pause would turn it on and be
        // noticed.
        Press(speaker);
        QTest::qWait(20);
        QCOMPARE(game.wnd.m_bSoundOn, FALSE);
    }

    void thePausePictureIsReadOnlyWhilePaused() {
        GameWindow game;
        // The picture is among the window's children even while hidden, so it can be looked up
        // before the pause and the same interface followed through its changes of state.
        QAccessibleInterface* picture = Child(Window(game), QAccessible::Graphic);
        QVERIFY(picture);
        QVERIFY(Name(picture).contains("按任意键继续"));
        QVERIFY(picture->state().invisible);
        game.Command(ID_BTN_PAUSE);
        QVERIFY(!picture->state().invisible);
        game.Key(VK_RETURN);
        QVERIFY(picture->state().invisible);
    }

    void aHintAReshuffleALevelClearAndATimeOutAreAnnounced() {
        GameWindow game;
        // Must exist before the first message box opens: a box is modal, and the click or tick
        // that opens it would not return until something closed it.
        BoxCloser boxes;
        game.Key('T');
        const int first = game.wnd.m_nHintFirst, second = game.wnd.m_nHintSecond;
        QCOMPARE(Status(game),
                 "提示 " + Expected(first, BallFaceName(game.wnd.m_balls[first].m_nFace)) + "，" +
                     Expected(second, BallFaceName(game.wnd.m_balls[second].m_nFace)));

        DealDeadBoardWithOneMove(game.wnd);
        game.Click(CellCentre(kPairCell));
        game.Click(CellCentre(kPairCell + 1));
        // The second click removes the pair, finds the board dead and reshuffles before it
        // returns, so no waiting is needed. Zero means that the new board has a move again.
        QCOMPARE(game.wnd.HasNoMove(), 0);
        QCOMPARE(Status(game), QString("无牌可消，已重新洗牌"));

        // The reshuffle moved the balls, so a pair has to be looked up afresh. With only that pair
        // kept, removing it empties the board and clears the level.
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        QVERIFY(a >= 0);
        KeepOnly(game.wnd, {a, b});
        game.Click(CellCentre(a));
        game.Click(CellCentre(b));
        // One box so far also shows that the hint and the reshuffle opened none.
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(Status(game), QString("恭喜您过关"));

        // One unit is left, so a single clock tick uses the time up.
        game.wnd.m_timeBar.m_nValue = 1;
        game.Tick(TIMER_CLOCK);
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(Status(game), QString("时间已经耗尽"));
    }

    // The frame stays where the second ball was: no cell keeps the focus once it is empty.
    void aPairPlayedWithTheKeysLeavesNoEmptyCellFocused() {
        GameWindow game;
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        QVERIFY(a >= 0);
        // The mouse puts the frame on the first ball; the pair lies side by side in a row, so one
        // step to the right reaches the second.
        game.MoveMouse(CellCentre(a));
        game.Key(VK_RETURN);
        game.Key(VK_RIGHT);
        QVERIFY(Cell(game, b)->state().focused);
        game.Key(VK_RETURN);
        QCOMPARE(Name(Cell(game, b)), Expected(b, "空"));
        for (int cell = 0; cell < kCellCount; ++cell)
            QVERIFY2(!Cell(game, cell)->state().focused, qPrintable(Name(Cell(game, cell))));
    }

    // The pause picture lies over the middle of the board: a point there finds the ball while
    // the game runs and the picture only while it is paused.
    void aPointOverTheBoardFindsTheBallNotTheHiddenPausePicture() {
        GameWindow game;
        // Checked with cell 0 at (45, 82): (339 - 45) / 42 = 7 for the column and (250 - 82) / 48
        // = 3 for the row.
        constexpr int kUnderPicture = 3 * 16 + 7; // the cell at client (339, 250)
        const QPoint at = WidgetOf(&game.wnd)->mapToGlobal(QPoint(339, 250));
        QAccessibleInterface* window = Window(game);
        QAccessibleInterface* table = Child(window, QAccessible::Table);
        QCOMPARE(window->childAt(at.x(), at.y()), table);
        QCOMPARE(table->childAt(at.x(), at.y()), Cell(game, kUnderPicture));
        game.Command(ID_BTN_PAUSE);
        QCOMPARE(window->childAt(at.x(), at.y()), Child(window, QAccessible::Graphic));
    }

    void theLeaderboardReadsItsRowsAndNamesItsBoxAndButton() {
        // Declared first, so that the directory lasts until the dialog and the window are gone; it
        // is deleted with this object.
        QTemporaryDir home;
        ::setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
        m_app.SetRegistryKey("Orba_2004");
        GameWindow game;
        InsertHero(1, "小明", 5000, "小红");
        CSort sort;
        sort.m_nMode = SORT_ENTRY;
        // 3000 falls between the stored 5000 and the 0 of the next entry, so the new record is
        // expected in second place.
        sort.m_nNewScore = 3000;
        QStringList rows;
        QString box, button;
        // DoModal blocks until the dialog ends, so the reading is queued beforehand and runs
        // inside the dialog's own event loop. The lambda only collects: a failing QCOMPARE in it
        // would return from the lambda before EndDialog and leave the dialog open.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
            QAccessibleInterface* table = Child(iface, QAccessible::Table);
            // A missing table leaves the list empty instead of crashing, so EndDialog is still
            // reached and the count below reports the failure.
            for (int k = 0; table && k < table->childCount(); ++k)
                rows << Name(table->child(k));
            box = Name(Child(iface, QAccessible::EditableText));
            button = Name(Child(iface, QAccessible::Button));
            sort.EndDialog(IDCANCEL);
        });
        sort.DoModal();
        // Checked first, because a failure leaves the test before the rows are indexed.
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows[0], QString("第1名 小明 5000分"));
        QCOMPARE(rows[1], QString("第2名 新纪录，在姓名框输入姓名 3000分"));
        QCOMPARE(rows[2], QString("第3名 小红 0分"));
        QCOMPARE(box, QString("姓名"));
        QCOMPARE(button, QString("确定"));
    }
};

// The macro creates the QApplication before the test object, so the application member of the
// class is constructed when Qt is already running, and once for all the tests.
QTEST_MAIN(OrbaWndAccessibleTest)
#include "orba_wnd_accessible_test.moc"
