// The main window on the offscreen platform: a scripted game from a known second, checked by
// the hooks it runs and by the pixels of the window image; the level clear and the time-out
// with their message boxes; pause, sound and keys; what each input does in each state.

#include "game_window.h"
#include "platform/gdi/gdi_qt.h"
#include "platform/shell/shell.h"
#include "platform/shell/system.h"
#include "platform/wnd/wnd_bridge.h"
#include "platform/wnd/wnd_qt.h"
#include "res/resource.h"
#include "tests/support/colours.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

using Events = std::vector<std::string>;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// The path's colour, 0xF7941D in hexadecimal. The tests that compare whole images write the same
// colour out as qRgb(247, 148, 29) and 0xF7941D, so a change here has to reach those places too.
constexpr COLORREF kPath = RGB(247, 148, 29);

// A named predicate for ranges::all_of and ranges::none_of over the sound handles: all null when
// the sound is off, none null when it is on.
bool IsNull(HGLOBAL handle) {
    return handle == nullptr;
}

// The composed picture under a cell with no ball: the logo where it lies, white elsewhere.
COLORREF EmptyBoardPixel(const COrbaWnd& wnd, int x, int y) {
    // Both ranges are half open, so the logo covers x 145 to 590 and y 130 to 489. Cell 70 has its
    // corner at (297, 274) and lies on the logo; cell 0 at (45, 82) gets plain white.
    const bool onLogo = x >= 145 && x < 145 + 446 && y >= 130 && y < 130 + 360;
    return onLogo ? PicturePixel(wnd.m_bmpLogo, x - 145, y - 130) : kWhite;
}

// True when the cell's w × h pixels are the sheet's picture of its face in that column.
bool CellShowsSheet(GameWindow& game, int cell, int column) {
    // The loops start at 1 because pixel row 0 and column 0 of a cell hold the white frame line,
    // and the next line lies at 42 across and 48 down. The 41 × 47 pixels between are compared.
    // Column 0 of the sheet is the plain ball and column 1 the selected one, so pixel x = 1 of a
    // selected ball is read at x = 43 of the sheet.
    const CBall& ball = game.wnd.m_balls[cell];
    for (int y = 1; y < 48; ++y)
        for (int x = 1; x < 42; ++x)
            if (game.Pixel(ball.m_nX + x, ball.m_nY + y) !=
                PicturePixel(game.wnd.m_bmpBalls, column * 42 + x, ball.m_nFace * 48 + y))
                return false;
    return true;
}

// Counts the paint events a widget gets.
// Counts the widget's paint events, or the events of another type.
class PaintCounter : public QObject {
public:
    // The filter sees events sent to the widget after this point, so what was painted while the
    // window came up is not counted. QObject's destructor takes the filter off again, and a
    // counter declared after its GameWindow goes before the widget does.
    explicit PaintCounter(QWidget* widget, QEvent::Type type = QEvent::Paint) : m_type(type) {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++count;
        // False lets the event go on to the widget. With true the widget would never paint, and
        // the pixel checks made beside the counts would read an old picture.
        return false;
    }

private:
    QEvent::Type m_type;
};

// The pixel the window system was last given for the window.
QRgb ShownPixel(CWnd& wnd, int x, int y) {
    // Reads the backing store's image, not the client image the game draws into, so a drawing that
    // was never flushed to the window does not show here. The mask drops alpha, which leaves a
    // plain 0xRRGGBB value to compare with.
    auto* shown = dynamic_cast<QImage*>(WidgetOf(&wnd)->backingStore()->paintDevice());
    return shown ? shown->pixel(x, y) & 0xFFFFFF : 0;
}

// Takes Sleep's waits for as long as it lives: each wait's length, and the client image and
// the pixels last shown on screen as they were during the first wait.
class WaitWatcher {
public:
    // The handler takes the place of the real waiting, so a test with a path does not stand still
    // for it. It holds `this` and the window by reference: the watcher must be declared after its
    // window, and copying is deleted because a copy's destructor would clear the handler the first
    // one still needs.
    explicit WaitWatcher(CWnd& wnd) {
        SetSleepHandler([this, &wnd](DWORD ms) {
            // Testing for an empty list before the push makes this branch run for the first wait
            // alone. Both images are deep copies, because the game draws over its pictures as soon
            // as the wait returns.
            if (waits.empty()) {
                during = ClientImageOf(wnd).copy();
                auto* shown = dynamic_cast<QImage*>(WidgetOf(&wnd)->backingStore()->paintDevice());
                shownDuring = shown ? shown->copy() : QImage();
            }
            waits.push_back(ms);
        });
    }
    ~WaitWatcher() { SetSleepHandler({}); }
    WaitWatcher(const WaitWatcher&) = delete;
    WaitWatcher& operator=(const WaitWatcher&) = delete;

    std::vector<DWORD> waits;
    QImage during;
    QImage shownDuring;
};

// The pixels of a polyline of horizontal and vertical lines through `points`: each line paints
// its start and not its end, so the last point stays unpainted.
std::vector<QPoint> PolylinePixels(const std::vector<QPoint>& points) {
    std::vector<QPoint> pixels;
    // Writing k + 1 < size() instead of k < size() - 1 keeps an empty list from wrapping round to
    // a huge count. A list of no points or one point gives no pixels.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const QPoint from = points[k], to = points[k + 1];
        // Each difference of two comparisons is -1, 0 or 1, the direction of travel. From (150,
        // 106) to (150, 58) the step is (0, -1) and 48 pixels come out, y 106 down to 59; the
        // corner (150, 58) is added as the start of the next line. A slanting line could step past
        // its end and the loop would not stop, so the points must differ in one coordinate at a
        // time.
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                          (to.y() > from.y()) - (to.y() < from.y()));
        for (QPoint p = from; p != to; p += step)
            pixels.push_back(p);
    }
    return pixels;
}

// The first pixel where two images differ in colour, as text; empty when they agree.
QString FirstDifference(const QImage& actual, const QImage& expected) {
    // Sizes are compared first, so the loops below read inside both images. The search goes row by
    // row, and alpha is masked off because copies and painted pixels may differ in it without
    // differing in colour.
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("(%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
    return {};
}

// How long the clock's timer was last set to sleep, in milliseconds; -1 while it is not set.
int ClockWakeMs(CWnd& wnd) {
    // The window's own table maps the game's timer id to the id Qt gave out, and the dispatcher is
    // then asked for that id's interval. The interval is the length last set, not the time still
    // left, so the result does not depend on how long the test itself takes.
    const auto& timers = WndBridge::State(wnd).timers;
    const auto clock = timers.find(TIMER_CLOCK);
    if (clock == timers.end())
        return -1;
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(WidgetOf(&wnd)))
        if (timer.timerId == clock->second)
            return timer.interval;
    return -1;
}

// A ball that is alive and has a face other than `cell`'s.
int OtherFace(const COrbaWnd& wnd, int cell) {
    // Returns a cell number. Clicking a ball of another face while `cell` is selected moves the
    // selection there; a ball of the same face could be joined with it and removed, which would
    // upset tests of the selection.
    for (int k = 0; k < kCellCount; ++k)
        if (wnd.m_balls[k].m_bAlive == 1 && wnd.m_balls[k].m_nFace != wnd.m_balls[cell].m_nFace)
            return k;
    return -1;
}

} // namespace

// Every test builds a GameWindow of its own, so no score, clock or selection passes from one to
// the next. The game's steady clock moves when a test sets it, which makes tick counts exact,
// while two tests wait for the window's real timer. A slot ending in _data supplies the rows for
// the slot of the same name, and Qt finds both by name among the private slots.
class OrbaWndTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithLevelOneDealtAndTheClockRunning() {
        GameWindow game;
        QVERIFY(game.exposed);
        RECT client;
        game.wnd.GetClientRect(&client);
        QCOMPARE(client.right, 774);
        QCOMPARE(client.bottom, 544);
        QCOMPARE(game.wnd.m_rcPlay.top, 40);
        QCOMPARE(game.wnd.m_rcPlay.bottom, 544);
        QCOMPARE(game.wnd.m_nLevel, 1);
        QCOMPARE(game.wnd.m_nScore, 1000);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000);
        QCOMPARE(game.wnd.m_bSoundOn, TRUE);
        // Sound on goes with a full set of loaded handles. The speaker test finds them all null
        // after switching off and loaded again after switching on.
        QVERIFY(std::ranges::none_of(game.wnd.m_hSounds, IsNull));
        // Cells 0 and 143 are the first and last of the 16 × 9 board, so an error in the cell
        // pitch or the origin would show at the second one even when the first is right.
        QVERIFY(CellShowsSheet(game, 0, 0));
        QVERIFY(CellShowsSheet(game, 143, 0));
        for (const CBall& ball : game.wnd.m_balls)
            QCOMPARE(ball.m_bAlive, 1);
        // The window's own clock timer, not a tick the test sends, takes time off the bar.
        QTRY_VERIFY_WITH_TIMEOUT(game.wnd.m_timeBar.m_nValue < 10000, 10000);
    }

    void scriptedGameSelectsCancelsAndRemovesAPair() {
        GameWindow game;
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        // A negative first cell means that no neighbouring pair was found on this deal. Here b is
        // the cell to the right of a, which the path and pixel checks below rely on.
        QVERIFY(a >= 0);
        game.Click(CellCentre(a));
        // Taking the events also empties the log, so each comparison in this test sees just what
        // happened since the one before.
        QCOMPARE(game.wnd.TakeEvents(), Events{"redraw " + std::to_string(a)});
        QVERIFY(CellShowsSheet(game, a, 1));

        // The right click drops the selection and the ball's picture goes back to column 0 of the
        // sheet. The pair then has to be started again with a fresh click on a.
        game.Click(CellCentre(a), WM_RBUTTONDOWN);
        QCOMPARE(game.wnd.m_nSelCell, -1);
        QVERIFY(CellShowsSheet(game, a, 0));

        game.Click(CellCentre(a));
        game.wnd.TakeEvents();
        const int pathY = CellCentre(a).y;
        COLORREF onPath = 0;
        // The path is gone again by the time Click returns, so its pixel has to be read from the
        // hook. The two centres are 42 pixels apart, and 20 to the right of the first lies on the
        // line between them.
        game.wnd.onPathShown = [&] { onPath = game.Pixel(CellCentre(a).x + 20, pathY); };
        game.Click(CellCentre(b));
        QCOMPARE(onPath, kPath);
        const std::string ab = std::to_string(a) + " " + std::to_string(b);
        QCOMPARE(game.wnd.TakeEvents(), (Events{"redraw " + std::to_string(b), "sound match",
                                                "path " + ab, "invalidate"}));
        QCOMPARE(game.wnd.m_nScore, 1100);
        // The pair's bonus of 75 goes on top of a full bar, and the value stays above 10000 until
        // the bar is next drawn. After the repaint below it reads 10000 again, so this check has
        // to come before the repaint.
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10075);

        game.Repaint();
        const CBall& gone = game.wnd.m_balls[a];
        // 84 is two cell widths, so the row runs through both removed balls and the frame line
        // between them. A left-over piece of the path, a ball or the frame would differ from the
        // empty board.
        for (int x = gone.m_nX + 1; x < gone.m_nX + 84; ++x)
            QCOMPARE(game.Pixel(x, pathY), EmptyBoardPixel(game.wnd, x, pathY));
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000);
    }

    void clearingTheBoardAddsTheClockAndDealsTheNextLevel() {
        GameWindow game;
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        KeepOnly(game.wnd, {a, b});
        game.wnd.m_timeBar.m_nValue = 4000;
        // The box opens inside the second click, which returns after the box has gone. The closer
        // must therefore be in place before the clicks are sent, or the test would hang in the
        // box.
        BoxCloser boxes;
        game.Click(CellCentre(a));
        game.Click(CellCentre(b));
        QCOMPARE(boxes.texts, QStringList{kLevelClearText});
        const Events events = game.wnd.TakeEvents();
        // The last six events are the level change; the ones before belong to selecting and
        // joining the pair. The clock stops before the box and starts after it, so reading the
        // message costs the player no time.
        const Events tail(events.end() - 6, events.end());
        QCOMPARE(tail, (Events{"invalidate", "stop 2004", "sound level", "box level",
                               "start 2004 100", "invalidate"}));
        QCOMPARE(game.wnd.m_nLevel, 2);
        // 4000 left plus the pair's 75 makes 4075, which is added to the starting 1000 and the
        // pair's 100: 5175 in all. The bonus must reach the clock before the clock is turned into
        // score.
        QCOMPARE(game.wnd.m_nScore, 1000 + 100 + 4075);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000);
        QCOMPARE(game.wnd.IsBoardEmpty(), 0);
    }

    void timeOutShowsItsBoxAndStartsAgain() {
        GameWindow game;
        game.wnd.m_nLevel = 4;
        game.wnd.m_nScore = 5300;
        game.wnd.m_timeBar.m_nValue = 7;
        BoxCloser boxes;
        game.Tick(TIMER_CLOCK);
        QCOMPARE(boxes.texts, QStringList{kTimeOutText});
        // The leaderboard is given 5300, the score of the game that ended, so it has to come
        // before the new game puts the score back to 1000. The clock starts again after the
        // leaderboard, not after the box.
        QCOMPARE(game.wnd.TakeEvents(),
                 (Events{"stop 2004", "sound timeout", "box timeout", "leaderboard 5300 2",
                         "start 2004 100", "invalidate"}));
        QCOMPARE(game.wnd.m_nLevel, 1);
        QCOMPARE(game.wnd.m_nScore, 1000);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000);
    }

    void exitWhileABoxIsOpenEndsEverything_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("tray exit, time-out box") << false << true;
        QTest::newRow("tray exit, level-clear box") << false << false;
        QTest::newRow("close box, time-out box") << true << true;
        QTest::newRow("close box, level-clear box") << true << false;
    }

    void exitWhileABoxIsOpenEndsEverything() {
        QFETCH(bool, closeBox);
        QFETCH(bool, timeOut);
        GameWindow game;
        BoxCloser boxes;
        // The helper leaves the box open here, so the exit sent from onBox has to end the box as
        // well. If it did not, the tick or click that opened the box would never return.
        boxes.closeBoxes = false;
        boxes.onBox = [&] {
            if (closeBox)
                WidgetOf(&game.wnd)->close();
            else
                game.Command(ID_TRAY_EXIT);
        };
        if (timeOut) {
            game.wnd.m_timeBar.m_nValue = 1;
            game.Tick(TIMER_CLOCK);
        } else {
            const auto [a, b] = FirstNeighbourPair(game.wnd);
            KeepOnly(game.wnd, {a, b});
            game.Click(CellCentre(a));
            game.Click(CellCentre(b));
        }
        // One box in total: nothing opened another on the way out. The window's handle is gone but
        // the object still lives in GameWindow, so its members can be read. In the time-out rows
        // the bar went from 1 to 10000, so the new game was still set up after the box had ended.
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(!game.wnd.GetSafeHwnd());
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000);
    }

    void pausedScreenShowsThePicturesCentredAndNoBall() {
        GameWindow game;
        // The frame is put on ball 0 and the selection on ball 1 before pausing, so that either
        // mark would show if the paused screen still drew balls.
        game.MoveMouse(CellCentre(0));
        game.Click(CellCentre(1));
        game.Command(ID_BTN_PAUSE);
        game.Repaint();
        QCOMPARE(game.wnd.m_bPaused, 1);
        // The picture is 200 × 100 in a client area of 774 × 544, and (774 - 200) / 2 = 287, (544
        // - 100) / 2 = 222 give its corner. Steps of 7 sample it instead of comparing all 20000
        // pixels.
        for (int y = 0; y < 100; y += 7)
            for (int x = 0; x < 200; x += 7)
                QCOMPARE(game.Pixel(287 + x, 222 + y), PicturePixel(game.wnd.m_bmpPause, x, y));
        for (int cell = 0; cell < kCellCount; ++cell) {
            // One pixel inside the cell's corner, clear of the frame line. Cell 143 is column 15,
            // row 8, so its point is (676, 467). Points under the pause picture are left out,
            // since the loop above covers that area.
            const POINT corner{45 + 42 * (cell % 16) + 1, 82 + 48 * (cell / 16) + 1};
            const bool underPause =
                corner.x >= 287 && corner.x < 487 && corner.y >= 222 && corner.y < 322;
            if (!underPause)
                QCOMPARE(game.Pixel(corner.x, corner.y),
                         EmptyBoardPixel(game.wnd, corner.x, corner.y));
        }
    }

    void speakerClickTogglesTheSoundAndItsStroke() {
        GameWindow game;
        game.Click({80, 45});
        QCOMPARE(game.wnd.m_bSoundOn, FALSE);
        QVERIFY(std::ranges::all_of(game.wnd.m_hSounds, IsNull));
        game.Repaint();
        // The stroke is a diagonal of 13 pixels from (77, 43) to (89, 55). Its end point (90, 56)
        // is not painted, as a line leaves out its last pixel, so the bar's own picture shows
        // there.
        for (int k = 0; k < 13; ++k)
            QCOMPARE(game.Pixel(77 + k, 43 + k), RGB(0, 0, 0));
        QCOMPARE(game.Pixel(90, 56), PicturePixel(game.wnd.m_bmpTopBar, 90, 56));

        // A second point of the speaker's area, near its upper left, so the test also shows that
        // the area reaches beyond the stroke.
        game.Click({75, 41});
        QCOMPARE(game.wnd.m_bSoundOn, TRUE);
        QVERIFY(std::ranges::none_of(game.wnd.m_hSounds, IsNull));
        game.Repaint();
        for (int k = 0; k < 13; ++k)
            QCOMPARE(game.Pixel(77 + k, 43 + k),
                     PicturePixel(game.wnd.m_bmpTopBar, 77 + k, 43 + k));
    }

    void clicksAtTheBoardEdges_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("selected");
        // The board starts at (45, 82) and ends before (717, 514): 45 + 16 × 42 and 82 + 9 × 48.
        // So 716 and 513 are the last pixels inside. At (87, 130) the offsets are exactly one
        // cell, 42 and 48, which gives column 1, row 1 and cell 17: a boundary belongs to the cell
        // that begins there.
        QTest::newRow("top left") << 45 << 82 << 0;
        QTest::newRow("bottom right") << 716 << 513 << 143;
        QTest::newRow("right edge is outside") << 717 << 300 << -1;
        QTest::newRow("bottom edge is outside") << 300 << 514 << -1;
        QTest::newRow("left of the board") << 44 << 300 << -1;
        QTest::newRow("cell boundary") << 87 << 130 << 17;
    }

    void clicksAtTheBoardEdges() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, selected);
        GameWindow game;
        game.Click({x, y});
        QCOMPARE(game.wnd.m_nSelCell, selected);
    }

    void hoverFrameStaysOnTheLastBall() {
        GameWindow game;
        KeepOnly(game.wnd, {20, 21, 40});
        game.MoveMouse(CellCentre(20));
        QCOMPARE(game.wnd.m_nHoverCell, 20);
        // Cell 22 is empty and (5, 300) lies outside the board. Neither takes the frame from ball
        // 20 or causes a redraw, which is why the log holds a single event after three moves.
        game.MoveMouse(CellCentre(22));
        game.MoveMouse({5, 300});
        QCOMPARE(game.wnd.m_nHoverCell, 20);
        QCOMPARE(game.wnd.TakeEvents(), Events{"redraw 20"});
        game.MoveMouse(CellCentre(21));
        QCOMPARE(game.wnd.m_nHoverCell, 21);
        QCOMPARE(game.wnd.m_balls[20].m_bHover, 0);
        // The ball that gains the frame is redrawn first and the one that loses it second.
        QCOMPARE(game.wnd.TakeEvents(), (Events{"redraw 21", "redraw 20"}));
    }

    void ballFrameAndHoverRings() {
        GameWindow game;
        const int cell = 31; // the last column: nothing covers its frame on the right
        game.MoveMouse(CellCentre(cell));
        const CBall& ball = game.wnd.m_balls[cell];
        const int x = ball.m_nX, y = ball.m_nY;
        // The rings from the outside in, one pixel each: k = 0 is the white frame line, then red,
        // yellow and red. The loop reads them from all four sides, the right and bottom ones back
        // from x + 42 and y + 48, and at 4 pixels in the sheet's picture begins.
        const COLORREF rings[] = {kWhite, kRed, kYellow, kRed};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(game.Pixel(x + k, y + 20), rings[k]);
            QCOMPARE(game.Pixel(x + 20, y + k), rings[k]);
            QCOMPARE(game.Pixel(x + 42 - k, y + 20), rings[k]);
            QCOMPARE(game.Pixel(x + 20, y + 48 - k), rings[k]);
        }
        QCOMPARE(game.Pixel(x + 4, y + 20),
                 PicturePixel(game.wnd.m_bmpBalls, 4, ball.m_nFace * 48 + 20));
    }

    void clearedCellShowsTheBackgroundAndTheLogo() {
        GameWindow game;
        const int cells[] = {0, 70}; // one away from the logo, one on it
        for (int cell : cells)
            game.wnd.m_balls[cell].m_bAlive = 0;
        game.wnd.Invalidate();
        game.Repaint();
        for (int cell : cells) {
            const CBall& ball = game.wnd.m_balls[cell];
            for (int y = 1; y < 48; y += 3)
                for (int x = 1; x < 42; x += 3)
                    QCOMPARE(game.Pixel(ball.m_nX + x, ball.m_nY + y),
                             EmptyBoardPixel(game.wnd, ball.m_nX + x, ball.m_nY + y));
        }
    }

    // Both numbers start with the same glyph, so the score's first glyph is the level's glyph
    // moved by the distance between their origins, 650 - 162 pixels, to the pixel.
    void levelAndScoreStartAtTheirOrigins() {
        GameWindow game;
        game.wnd.m_nLevel = 8;
        game.wnd.m_nScore = 888888;
        game.wnd.Invalidate();
        game.Repaint();
        // A pixel counts as part of a glyph when it differs from the top bar's picture beneath it,
        // so the search needs no knowledge of the text colour.
        auto inked = [&](int x, int y) {
            return game.Pixel(x, y) != PicturePixel(game.wnd.m_bmpTopBar, x, y);
        };
        // The bounds start crossed over. If no glyph is found, minX stays 200 and minY 64, and the
        // range checks after the search fail instead of letting an empty comparison pass. The
        // glyph may begin up to two pixels right of its origin at 162.
        int minX = 200, maxX = 150, minY = 64;
        for (int y = 40; y < 64; ++y)
            for (int x = 150; x < 200; ++x)
                if (inked(x, y)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                }
        QVERIFY(minX >= 162 && minX <= 164);
        QVERIFY(minY >= 43 && minY <= 48);
        // Starting one column left of the glyph also compares a bare column, so a score drawn a
        // pixel too far left is noticed. Stopping at maxX keeps the score's further digits out of
        // the comparison.
        for (int y = 40; y < 64; ++y)
            for (int x = minX - 1; x <= maxX; ++x)
                QVERIFY2(
                    inked(x + 650 - 162, y) == inked(x, y),
                    qPrintable(QString("score glyph differs at (%1, %2)").arg(x + 488).arg(y)));
    }

    void playAreaRepaintLeavesTheTopStrip() {
        GameWindow game;
        // A reference to the window's own picture, not a copy: the fill overwrites what the window
        // has drawn. Where the colour (1, 2, 3) survives the repaint, nothing was drawn. Row 39
        // keeps it and row 40, the top of the play area, does not.
        QImage& image = ClientImageOf(game.wnd);
        image.fill(qRgb(1, 2, 3));
        game.Command(ID_BTN_PAUSE);
        game.Repaint();
        for (int x = 0; x < 774; x += 11) {
            QCOMPARE(game.Pixel(x, 39), RGB(1, 2, 3));
            QCOMPARE(game.Pixel(x, 40), PicturePixel(game.wnd.m_bmpTopBar, x, 40));
        }
    }

    void theClockTickDrawsTheTimeBarAtOnce() {
        GameWindow game;
        QCOMPARE(game.Pixel(207, 44), RGB(176, 211, 247));
        QCOMPARE(game.Pixel(567, 54), RGB(54, 75, 98));
        QCOMPARE(game.Pixel(568, 50), RGB(0, 0, 0));
        QCOMPARE(game.Pixel(206, 43), RGB(0, 0, 0));
        // The step is added beforehand so that the tick leaves exactly 5000. A full bar fills
        // columns 207 to 567, 361 in number; half of that in whole columns is 180, so the fill
        // ends at 386, the black edge stands at 387 and white follows. No Repaint comes between
        // the tick and the pixels, so the tick itself must have drawn them.
        game.wnd.m_timeBar.m_nValue = 5000 + game.wnd.m_nTimeStep;
        game.Tick(TIMER_CLOCK);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 5000);
        QCOMPARE(game.Pixel(386, 50), RGB(125, 174, 228));
        QCOMPARE(game.Pixel(387, 50), RGB(0, 0, 0));
        QCOMPARE(game.Pixel(388, 50), kWhite);
        QCOMPARE(game.Pixel(568, 50), kWhite);
    }

    // The clock's timer sleeps through ticks that leave the bar as it is.
    void inputFindsTheTicksThatFellDueRunBeforeIt() {
        GameWindow game; // its clock started at the steady time 0
        // At 399 ms the ticks of 100, 200 and 300 are due, and the hint then takes 400: 10000 - 21
        // - 400 = 9579. One millisecond later the fourth tick is due as well, and the second hint
        // leaves 10000 - 28 - 800 = 9172.
        game.clock.SetMilliseconds(399);
        game.Key('T');
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 3 * game.wnd.m_nTimeStep - 400);
        game.clock.SetMilliseconds(400);
        game.Key('T', true);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 4 * game.wnd.m_nTimeStep - 800);
    }

    void aTimerRunsATickForEveryPeriodPassedAndAtLeastOne() {
        GameWindow game;
        // 1050 ms hold ten whole periods, so one firing runs ten ticks and the bar drops by 70 at
        // level 1. The early tick that follows counts the next period from the present time, 1050
        // + 100, and drops the 50 ms left over.
        game.clock.SetMilliseconds(1050);
        game.Tick(TIMER_CLOCK);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 10 * game.wnd.m_nTimeStep);
        game.Tick(TIMER_CLOCK); // none due: one early, and the next is due at 1150
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 11 * game.wnd.m_nTimeStep);
        game.clock.SetMilliseconds(1149);
        // While the game runs this key changes nothing of its own, so a difference in the bar
        // comes from the ticks that the input brings up to date: none at 1149, one at 1150.
        game.Key('A');
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 11 * game.wnd.m_nTimeStep);
        game.clock.SetMilliseconds(1150);
        game.Key('A');
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 12 * game.wnd.m_nTimeStep);
    }

    // The clock fired at 100 with 21 units left at level 1 (7 a tick), so it sleeps until the
    // time-out at 400; input at `at` sets it anew from the clock the input leaves: a hint runs
    // the time out on the next tick, a pair's bonus moves the bar's end two ticks on, a click
    // after the tick at 200 keeps the time-out at 400.
    void inputSetsTheClocksNextWakeUp_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("wake");
        QTest::newRow("hint") << "hint" << 150 << 50;
        // The bonus lifts 21 to 96. The tick at 200 leaves 89, which is still 3 whole columns of
        // 361 (3.2), and the one at 300 leaves 82, which is 2 (2.96). The picture changes at 300,
        // so from 150 the sleep is 150. The click row reaches the same number another way: at 250
        // there are 14 units left and 150 ms to the time-out.
        QTest::newRow("pair bonus") << "pair" << 150 << 150;
        QTest::newRow("click") << "click" << 250 << 150;
    }

    void inputSetsTheClocksNextWakeUp() {
        QFETCH(QString, input);
        QFETCH(int, at);
        QFETCH(int, wake);
        GameWindow game;
        QCOMPARE(game.wnd.m_nTimeStep, 7);
        // The tick at 100 takes 28 to 21. That is less than one column of the bar (0.76), so no
        // later tick changes the picture, and the next thing to wake for is the time-out three
        // ticks on, 300 ms away.
        game.wnd.m_timeBar.m_nValue = 28;
        game.clock.SetMilliseconds(100);
        game.Tick(TIMER_CLOCK);
        QCOMPARE(ClockWakeMs(game.wnd), 300);
        game.clock.SetMilliseconds(at);
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        if (input == "hint") {
            game.Key('T');
        } else if (input == "pair") {
            game.Click(CellCentre(a));
            game.Click(CellCentre(b));
            QCOMPARE(game.wnd.m_balls[a].m_bAlive, 0);
        } else {
            game.Click(CellCentre(a));
        }
        QCOMPARE(ClockWakeMs(game.wnd), wake);
    }

    // The flash's timer runs the clock's due tick first: when that tick runs the time out, the
    // box comes before any flash frame is drawn on the board whose time it was.
    void aDueTickRunsBeforeTheFlashStep() {
        GameWindow game;
        // The hint takes its penalty and leaves exactly one tick's worth of time. The tick that
        // falls due at 100 ms then ends the game.
        game.wnd.m_timeBar.m_nValue = game.wnd.m_nHintPenalty + game.wnd.m_nTimeStep;
        game.Key('T');
        QVERIFY(game.wnd.m_nHintFirst >= 0);
        game.clock.SetMilliseconds(100);
        // Empties the log of what the hint itself caused, so a flash frame drawn before the box
        // would stand out in beforeBox.
        game.wnd.TakeEvents();
        BoxCloser boxes;
        Events beforeBox;
        // The log is taken while the box is open, before the new game adds its own events. The
        // emptiness test keeps the first taking, should the hook be called again.
        boxes.onBox = [&] {
            if (beforeBox.empty())
                beforeBox = game.wnd.TakeEvents();
        };
        game.Tick(TIMER_FLASH);
        QCOMPARE(boxes.texts, QStringList{kTimeOutText});
        QCOMPARE(beforeBox, (Events{"stop 2004", "sound timeout", "box timeout"}));
    }

    void theFirstMouseMoveShapesThePointerAndTheWindowKeepsIt() {
        GameWindow game;
        PaintCounter cursorChanges(WidgetOf(&game.wnd), QEvent::CursorChange);
        game.MoveMouse(CellCentre(3));
        // One cursor change for three moves: the later ones find the pointer already shaped.
        // WA_SetCursor shows that the widget has a cursor of its own and does not just inherit an
        // arrow.
        QCOMPARE(cursorChanges.count, 1);
        QCOMPARE(WidgetOf(&game.wnd)->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(WidgetOf(&game.wnd)->testAttribute(Qt::WA_SetCursor));
        game.MoveMouse(CellCentre(4));
        game.MoveMouse({10, 10});
        QCOMPARE(cursorChanges.count, 1);
    }

    void theBarReachesTheScreenAtOnceAndOnlyWhenItChanged() {
        GameWindow game;
        PaintCounter paints(WidgetOf(&game.wnd));
        // From a full bar the ticks give 9993 and 9986. Of 361 columns these fill 360.7 and 360.5,
        // both 360 when cut to whole columns, so the first tick moves the black edge to 567 and
        // the second changes nothing and must not paint.
        game.wnd.m_timeBar.m_nValue = 10000;
        game.Tick(TIMER_CLOCK); // 9993: the fill ends one column earlier
        QCOMPARE(paints.count, 1);
        QCOMPARE(ShownPixel(game.wnd, 567, 50), 0x000000u);
        game.Tick(TIMER_CLOCK); // 9986: the same picture
        QCOMPARE(paints.count, 1);
        game.MoveMouse(CellCentre(3));
        QCOMPARE(paints.count, 2);
        QCOMPARE(ShownPixel(game.wnd, 45 + 3 * 42 + 1, 82 + 20), 0xFF0000u);
        game.MoveMouse(CellCentre(4)); // two balls redrawn, shown together
        QCOMPARE(paints.count, 3);
        QCOMPARE(ShownPixel(game.wnd, 45 + 4 * 42 + 1, 82 + 20), 0xFF0000u);
        // Ball 3 has lost its rings, so one pixel inside its frame the plain sheet picture shows
        // again. It was redrawn in the same paint event that put the frame on ball 4.
        const QImage balls = *BitmapImage(game.wnd.m_bmpBalls);
        QCOMPARE(ShownPixel(game.wnd, 45 + 3 * 42 + 1, 82 + 20),
                 balls.pixel(1, game.wnd.m_balls[3].m_nFace * 48 + 20) & 0xFFFFFFu);
    }

    void heldTWhilePausedResumesThenHintsEachRepeat() {
        GameWindow game;
        game.Command(ID_BTN_PAUSE);
        // The first press just ends the pause and costs nothing. Each repeat after it is a hint
        // with its own penalty of 400, which leaves 9200.
        game.Key('T');
        QCOMPARE(game.wnd.m_bPaused, 0);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000);
        game.Key('T', true);
        game.Key('T', true);
        QCOMPARE(game.wnd.m_timeBar.m_nValue, 10000 - 2 * 400);
    }

    void withoutANotificationAreaHidingMinimisesAndRestoringResumes() {
        GameWindow game;
        game.Key(VK_SPACE);
        QVERIFY(WidgetOf(&game.wnd)->isMinimized());
        // A minimised window still counts as visible, so this tells minimising from hiding: a
        // window hidden here would leave the player nothing to bring it back with.
        QVERIFY(game.wnd.IsWindowVisible());
        QCOMPARE(game.wnd.m_bPaused, 1);
        game.wnd.ShowWindow(SW_RESTORE);
        QCOMPARE(game.wnd.m_bPaused, 0);
        game.Command(ID_TRAY_HIDE);
        QVERIFY(WidgetOf(&game.wnd)->isMinimized());
        QCOMPARE(game.wnd.m_bPaused, 1);
        // The key resumes the game while the window is still minimised. The restore that follows
        // finds it running and must not change the pause again.
        game.Key('A');
        QCOMPARE(game.wnd.m_bPaused, 0);
        game.wnd.ShowWindow(SW_RESTORE);
        QCOMPARE(game.wnd.m_bPaused, 0);
    }

    // Without a notification area the boss key minimises: the player's restore of that window
    // resumes the game, once; a window the player paused and minimised later, and one that a
    // notification area going away brought back, come back paused.
    void aRestoreResumesOnlyTheBossKeysMinimise_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("paused");
        QTest::newRow("boss key, restore") << "space, restore" << 0;
        QTest::newRow("then paused and minimised")
            << "space, restore, pause, minimise, restore" << 1;
        QTest::newRow("resumed by a key, then paused and minimised")
            << "space, key, pause, minimise, restore" << 1;
        QTest::newRow("hidden paused, the area gone") << "pause, hide, removed, restore" << 1;
        QTest::newRow("hidden running, the area gone") << "hide, removed, restore" << 1;
        QTest::newRow("boss key, then hidden into an area that came, the area gone")
            << "space, hide, removed, restore" << 1;
    }

    void aRestoreResumesOnlyTheBossKeysMinimise() {
        QFETCH(QString, steps);
        QFETCH(int, paused);
        GameWindow game;
        // Steps run from left to right, each on the state the one before left behind. "hide" calls
        // ShowWindow itself, because the space key would minimise where there is no notification
        // area. "removed" sends a message whose number is registered by name at run time, so it
        // has to be looked up.
        for (const QString& step : steps.split(", ")) {
            if (step == "space")
                game.Key(VK_SPACE);
            else if (step == "key")
                game.Key('A');
            else if (step == "pause")
                game.Command(ID_BTN_PAUSE);
            else if (step == "minimise")
                game.wnd.ShowWindow(SW_MINIMIZE);
            else if (step == "hide")
                game.wnd.ShowWindow(SW_HIDE);
            else if (step == "removed")
                game.wnd.SendMessage(RegisterWindowMessage(kTaskbarRemoved));
            else if (step == "restore")
                game.wnd.ShowWindow(SW_RESTORE);
        }
        QVERIFY(!WidgetOf(&game.wnd)->isMinimized());
        QCOMPARE(game.wnd.m_bPaused, paused);
    }

    // The tray's show command from every way the window may be out of sight, and on a window
    // in sight, while another window has the focus: the game is back on screen, restored, with
    // the focus; a game that hiding paused runs again, a minimised or visible one keeps its
    // pause as it was.
    void trayShowBringsTheWindowBackWithTheFocus_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("paused");
        QTest::newRow("minimised by the window manager") << "minimise" << 0;
        QTest::newRow("minimised while paused") << "pause, minimise" << 1;
        QTest::newRow("hidden while paused") << "pause, hide" << 0;
        QTest::newRow("hidden by the space key") << "space" << 0;
        // What decides is how the window went out of sight last: hidden at the end, the game runs
        // again, even though it was paused and minimised before. Paused and minimised without
        // hiding, it stays paused.
        QTest::newRow("minimised, then hidden") << "pause, minimise, hide" << 0;
        QTest::newRow("on screen") << "" << 0;
        QTest::newRow("paused on screen") << "pause" << 1;
    }

    void trayShowBringsTheWindowBackWithTheFocus() {
        QFETCH(QString, before);
        QFETCH(int, paused);
        GameWindow game;
        // A second window takes the focus, so that the game window cannot pass the last check by
        // having had it all along. Activation arrives later through the event loop, hence the
        // retrying comparison.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        // The "on screen" row has no steps. Without SkipEmptyParts its empty text would split into
        // one empty step.
        for (const QString& step : before.split(", ", Qt::SkipEmptyParts)) {
            if (step == "pause")
                game.Command(ID_BTN_PAUSE);
            else if (step == "minimise")
                game.wnd.ShowWindow(SW_MINIMIZE);
            else if (step == "hide")
                game.wnd.ShowWindow(SW_HIDE);
            else if (step == "space")
                game.Key(VK_SPACE);
        }
        // Checked again after the steps: the focus must still be elsewhere just before the
        // command, or the last check would not show that the command moved it.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        game.Command(ID_TRAY_SHOW);
        QVERIFY(game.wnd.IsWindowVisible());
        QVERIFY(!WidgetOf(&game.wnd)->isMinimized());
        QCOMPARE(game.wnd.m_bPaused, paused);
        QTRY_COMPARE(QApplication::activeWindow(), WidgetOf(&game.wnd));
    }

    // Nothing is left to click for a window hidden in a notification area that went away: it
    // comes back minimised and stays paused when restored, since the player did not ask for
    // it; a key resumes it. A window on screen stays.
    void aHiddenWindowComesBackWhenTheNotificationAreaGoes() {
        GameWindow game;
        const UINT removed = RegisterWindowMessage(kTaskbarRemoved);
        // Sent first to a window in sight, which must stay as it is. The second sending, after
        // hiding, is the one that has to bring the window back.
        game.wnd.SendMessage(removed);
        QVERIFY(!WidgetOf(&game.wnd)->isMinimized());
        game.Command(ID_BTN_PAUSE);
        game.wnd.ShowWindow(SW_HIDE); // as the boss key hides it into a notification area
        game.wnd.SendMessage(removed);
        QVERIFY(game.wnd.IsWindowVisible());
        QVERIFY(WidgetOf(&game.wnd)->isMinimized());
        QCOMPARE(game.wnd.m_bPaused, 1);
        game.wnd.ShowWindow(SW_RESTORE);
        QCOMPARE(game.wnd.m_bPaused, 1);
        game.Key('A');
        QCOMPARE(game.wnd.m_bPaused, 0);
    }

    void firstArrowTakesTheFrameToTheFirstBall() {
        GameWindow game;
        // With no ball framed yet, the arrow's direction does not matter: the frame goes to the
        // ball with the lowest cell number, 5, whatever order the list gives.
        KeepOnly(game.wnd, {40, 5, 100});
        game.Key(VK_DOWN);
        QCOMPARE(game.wnd.m_nHoverCell, 5);
        QCOMPARE(game.wnd.m_balls[5].m_bHover, 1);
        QCOMPARE(game.wnd.TakeEvents(), Events{"redraw 5"});
    }

    void heldArrowWalksTheRowOverEmptyCellsAndStopsAtTheLastBall() {
        GameWindow game;
        // Cells 16 to 31 are row 1. From 16 the five presses go to 19, 20 and 27, and the last two
        // have nowhere to go, which leaves three pairs of redraws, the new ball before the old.
        // Cell 50 is row 3, column 2.
        KeepOnly(game.wnd, {16, 19, 20, 27, 50});
        game.MoveMouse(CellCentre(16));
        game.wnd.TakeEvents();
        game.Key(VK_RIGHT);
        for (int k = 0; k < 4; ++k)
            game.Key(VK_RIGHT, true);
        // Cell 50 lies in a column to the left: at the row's last ball the repeats do nothing.
        QCOMPARE(game.wnd.m_nHoverCell, 27);
        QCOMPARE(game.wnd.TakeEvents(), (Events{"redraw 19", "redraw 16", "redraw 20", "redraw 19",
                                                "redraw 27", "redraw 20"}));
        QCOMPARE(game.wnd.m_balls[20].m_bHover, 0);
        // The mouse and the keys share the frame: the pointer takes it, an arrow moves it on.
        game.MoveMouse(CellCentre(19));
        game.Key(VK_LEFT);
        QCOMPARE(game.wnd.m_nHoverCell, 16);
    }

    void enterPlaysAPairAndTheLevelClearAsClicksDo_data() {
        QTest::addColumn<bool>("keys");
        QTest::newRow("clicks") << false;
        QTest::newRow("arrows and Enter") << true;
    }

    void enterPlaysAPairAndTheLevelClearAsClicksDo() {
        QFETCH(bool, keys);
        GameWindow game;
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        KeepOnly(game.wnd, {a, b});
        game.wnd.m_timeBar.m_nValue = 4000;
        BoxCloser boxes;
        // The frame goes where the keys would take it in both runs, so only the action differs.
        game.MoveMouse(CellCentre(a));
        if (keys) {
            // Enter selects a, the arrow carries the frame to b, and the log is emptied, so that
            // both runs compare just what the joining action causes.
            game.Key(VK_RETURN);
            game.Key(VK_RIGHT);
            game.wnd.TakeEvents();
            game.Key(VK_RETURN);
        } else {
            game.Click(CellCentre(a));
            game.MoveMouse(CellCentre(b));
            game.wnd.TakeEvents();
            game.Click(CellCentre(b));
        }
        const std::string ab = std::to_string(a) + " " + std::to_string(b);
        const Events events = game.wnd.TakeEvents();
        QCOMPARE(
            Events(events.begin(), events.begin() + 4),
            (Events{"redraw " + std::to_string(b), "sound match", "path " + ab, "invalidate"}));
        // The score and the last six events must match what the clicks give: 4000 + 75 on the
        // clock, added to 1000 + 100.
        QCOMPARE(Events(events.end() - 6, events.end()),
                 (Events{"invalidate", "stop 2004", "sound level", "box level", "start 2004 100",
                         "invalidate"}));
        QCOMPARE(boxes.texts, QStringList{kLevelClearText});
        QCOMPARE(game.wnd.m_nLevel, 2);
        QCOMPARE(game.wnd.m_nScore, 1000 + 100 + 4075);
    }

    // The keys as the window system delivers them: the keypad's Enter, a held arrow's repeats.
    void qtKeysReachTheBoard() {
        GameWindow game;
        QWidget* widget = WidgetOf(&game.wnd);
        game.MoveMouse(CellCentre(17));
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(game.wnd.m_nSelCell, 17);
        QTest::keyClick(widget, Qt::Key_Escape);
        QCOMPARE(game.wnd.m_nSelCell, -1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // The last argument marks the event as an auto-repeat, which keyClick cannot do, so both
        // events are built by hand and sent. On a full board each moves the frame down one row of
        // 16 cells: 17, 33, 49.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &repeat);
        QCOMPARE(game.wnd.m_nHoverCell, 17 + 32);
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(game.wnd.m_nSelCell, 17 + 32);
    }

    // Each board is full but for the cells named empty, so the pair has exactly one path; the
    // pixels are the path's ends and turn points, the lanes one cell beyond the board.
    void pathRunsThroughItsTurnPointsToThePixel_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QList<int>>("empty");
        QTest::addColumn<QList<QPoint>>("points");
        // A cell's centre is 45 + 42 × column + 21, 82 + 48 × row + 24. Cell 2 gives (150, 106)
        // and cell 5 (276, 106); one row higher, 106 - 48 = 58, is the lane. The side lanes lie at
        // 66 - 42 = 24 and 696 + 42 = 738, and the lower one at 490 + 48 = 538.
        QTest::newRow("lane above the board")
            << 2 << 5 << QList<int>{}
            << QList<QPoint>{{150, 106}, {150, 58}, {276, 58}, {276, 106}};
        QTest::newRow("lane below the board")
            << 130 << 133 << QList<int>{}
            << QList<QPoint>{{150, 490}, {150, 538}, {276, 538}, {276, 490}};
        QTest::newRow("lane left of the board")
            << 32 << 80 << QList<int>{}
            << QList<QPoint>{{66, 202}, {24, 202}, {24, 346}, {66, 346}};
        QTest::newRow("lane right of the board")
            << 47 << 95 << QList<int>{}
            << QList<QPoint>{{696, 202}, {738, 202}, {738, 346}, {696, 346}};
        QTest::newRow("turn inside the board") << 35 << 70 << QList<int>{51, 67, 68, 69}
                                               << QList<QPoint>{{192, 202}, {192, 298}, {318, 298}};
        // Cell 35 is row 2, column 3 and cell 55 row 3, column 7. The path goes down through 51 to
        // 67, right along row 4 to 71, and up one cell to 55.
        QTest::newRow("two turns inside the board")
            << 35 << 55 << QList<int>{51, 67, 68, 69, 70, 71}
            << QList<QPoint>{{192, 202}, {192, 298}, {360, 298}, {360, 250}};
    }

    void pathRunsThroughItsTurnPointsToThePixel() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QList<int>, empty);
        QFETCH(QList<QPoint>, points);
        GameWindow game;
        COrbaWnd& wnd = game.wnd;
        for (int cell = 0; cell < kCellCount; ++cell)
            wnd.m_balls[cell].m_bAlive = empty.contains(cell) ? 0 : 1;
        for (int cell = 0; cell < kCellCount; ++cell)
            wnd.m_balls[cell].m_nFace = cell % 2;
        // The other balls have faces 0 and 1, so face 7 belongs to the pair alone. The faces are
        // set before the repaint, because the image compared later must already show them.
        wnd.m_balls[first].m_nFace = wnd.m_balls[second].m_nFace = 7;
        wnd.Invalidate();
        game.Repaint();
        QImage expected;
        // The picture is taken inside the second click, just before the path is drawn, because by
        // then the first ball is shown as selected. The expected path is painted on that copy, so
        // any further pixel the drawing touches counts as a difference, as does a missing one.
        game.wnd.beforePath = [&] {
            expected = ClientImageOf(wnd).copy();
            for (const QPoint& p : PolylinePixels({points.begin(), points.end()}))
                expected.setPixel(p, qRgb(247, 148, 29));
        };
        WaitWatcher waits(wnd);
        game.Click(CellCentre(first));
        game.Click(CellCentre(second));
        QCOMPARE(wnd.m_balls[first].m_bAlive, 0);
        // One wait for the whole path, not one per line: the watcher's image then shows all its
        // lines together.
        QCOMPARE(waits.waits.size(), std::size_t{1});
        QCOMPARE(FirstDifference(waits.during, expected), QString());
    }

    void pathStaysOnScreenForItsWholeWait() {
        GameWindow game;
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        QVERIFY(a >= 0);
        WaitWatcher waits(game.wnd);
        game.Click(CellCentre(a));
        game.Click(CellCentre(b));
        QCOMPARE(waits.waits, std::vector<DWORD>{200});
        const POINT from = CellCentre(a);
        // The line covers 42 pixels, from the first centre up to but not including the second.
        // These are read from what was given to the screen; a path drawn into the client image and
        // not flushed would fail here. The pixel at the end keeps the ball's colour, the same in
        // both images.
        for (int x = from.x; x < from.x + 42; ++x)
            QCOMPARE(waits.shownDuring.pixel(x, from.y) & 0xFFFFFF, 0xF7941Du);
        QCOMPARE(waits.shownDuring.pixel(from.x + 42, from.y) & 0xFFFFFF,
                 waits.during.pixel(from.x + 42, from.y) & 0xFFFFFF);
    }

    // A hidden window is one the boss key or the tray menu put into the notification area, which
    // paused the game first.
    void trayShowBringsAHiddenGameBackRunning_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("shows");
        QTest::newRow("show command") << "command" << true;
        QTest::newRow("double click on the icon") << "double click" << true;
        QTest::newRow("single click on the icon") << "single click" << false;
    }

    void trayShowBringsAHiddenGameBackRunning() {
        QFETCH(QString, action);
        QFETCH(bool, shows);
        GameWindow game;
        COrbaWnd& wnd = game.wnd;
        game.Command(ID_BTN_PAUSE);
        wnd.ShowWindow(SW_HIDE);
        QVERIFY(!wnd.IsWindowVisible());
        game.wnd.TakeEvents();
        if (action == "command") {
            game.Command(ID_TRAY_SHOW);
        } else {
            const UINT mouse = action == "double click" ? WM_LBUTTONDBLCLK : WM_LBUTTONUP;
            // A double click reaches the window as a button-up and then the double click, so the
            // first message must not show the window by itself. The single-click row sends two
            // button-ups, and the window stays hidden and paused.
            for (UINT message : {UINT(WM_LBUTTONUP), mouse})
                wnd.SendMessage(WM_TRAY_NOTIFY, wnd.m_trayIcon.m_iconData.uID, message);
        }
        QCOMPARE(wnd.IsWindowVisible() == TRUE, shows);
        QCOMPARE(wnd.m_bPaused, shows ? 0 : 1);
        const Events events = game.wnd.TakeEvents();
        // Showing the game must start its clock again with the period of 100 ms; without that the
        // window would come back with time standing still. The wait at the end then checks that
        // the real timer takes time off the bar.
        const bool clockStarted =
            std::find(events.begin(), events.end(), "start 2004 100") != events.end();
        QCOMPARE(clockStarted, shows);
        if (shows)
            QTRY_VERIFY_WITH_TIMEOUT(wnd.m_timeBar.m_nValue < 10000, 10000);
    }

    void inputByState_data();
    void inputByState();
    void keysByState_data();
    void keysByState();
};

namespace {

// The values serve as indexes into the `names` arrays of both data functions, so their order must
// stay running, paused, flash.
enum class EState { Running, Paused, Flash };

// What a tester can see after one input. Ball A is cell 0 and was selected by a click, and ball B
// is one of another face. Both selection flags false means that nothing, or some third ball, is
// selected.
struct SOutcome {
    int paused;
    bool selectionMoved; // the selection went from ball A to ball B
    bool selectionKept;  // still on A
    bool soundOn;
    int hints;     // hints charged by the input
    bool onScreen; // neither hidden nor minimised
    bool hovered;  // ball B carries the hover frame
};

} // namespace

// Lets QFETCH and addColumn carry the type in a QVariant. The macro specialises a Qt template, so
// it must stand outside the unnamed namespace, which is closed and reopened around it.
Q_DECLARE_METATYPE(EState)
Q_DECLARE_METATYPE(SOutcome)

void OrbaWndTest::inputByState_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<EState>("state");
    QTest::addColumn<SOutcome>("outcome");
    // The common case: the game runs, A is still selected, the sound is on, no hint is charged,
    // and the window is on screen without a frame on B. The table below states what differs from
    // this.
    const SOutcome rest{0, false, true, true, 0, true, false};
    struct SRow {
        const char* input;
        SOutcome running, paused, flash;
    };
    // Takes the outcome by value, changes the copy and returns it, so `rest` and `paused` stay as
    // they are for the next row.
    auto with = [](SOutcome o, auto change) {
        change(o);
        return o;
    };
    const SOutcome paused = with(rest, [](SOutcome& o) { o.paused = 1; });
    // Columns are running, paused and flash. Some cells are easy to get wrong: a right click
    // clears the selection even while paused; T while paused resumes without charging a hint, but
    // the hint button does nothing; the pause button leaves a flashing game running; and the space
    // key then takes the window off screen without pausing it.
    const SRow rows[] = {
        {"click ball",
         with(rest, [](SOutcome& o) { o.selectionMoved = true, o.selectionKept = false; }), paused,
         with(rest, [](SOutcome& o) { o.selectionMoved = true, o.selectionKept = false; })},
        {"click speaker", with(rest, [](SOutcome& o) { o.soundOn = false; }), paused,
         with(rest, [](SOutcome& o) { o.soundOn = false; })},
        {"mouse move", with(rest, [](SOutcome& o) { o.hovered = true; }), paused,
         with(rest, [](SOutcome& o) { o.hovered = true; })},
        {"right click", with(rest, [](SOutcome& o) { o.selectionKept = false; }),
         with(paused, [](SOutcome& o) { o.selectionKept = false; }),
         with(rest, [](SOutcome& o) { o.selectionKept = false; })},
        {"T", with(rest, [](SOutcome& o) { o.hints = 1; }), rest,
         with(rest, [](SOutcome& o) { o.hints = 1; })},
        {"space", with(paused, [](SOutcome& o) { o.onScreen = false; }),
         with(paused, [](SOutcome& o) { o.onScreen = false; }),
         with(rest, [](SOutcome& o) { o.onScreen = false; })},
        {"other key", rest, rest, rest},
        // The desktop's own keys, as the keyboard sends them: they neither resume nor hint.
        {"alt", rest, paused, rest},
        {"alt T", rest, paused, rest},
        {"alt tab", rest, paused, rest},
        {"F10", rest, paused, rest},
        {"pause button", paused, rest, rest},
        {"hint button", with(rest, [](SOutcome& o) { o.hints = 1; }), paused,
         with(rest, [](SOutcome& o) { o.hints = 1; })},
        {"start button", with(rest, [](SOutcome& o) { o.selectionKept = false; }),
         with(rest, [](SOutcome& o) { o.selectionKept = false; }),
         with(rest, [](SOutcome& o) { o.selectionKept = false; })},
    };
    // Each table row becomes three test rows, named like "T, paused", so a failure names both the
    // input and the state.
    for (const SRow& row : rows) {
        const std::pair<EState, SOutcome> cases[] = {{EState::Running, row.running},
                                                     {EState::Paused, row.paused},
                                                     {EState::Flash, row.flash}};
        const char* names[] = {"running", "paused", "flash"};
        for (const auto& [state, outcome] : cases)
            QTest::addRow("%s, %s", row.input, names[static_cast<int>(state)])
                << QString(row.input) << state << outcome;
    }
}

void OrbaWndTest::inputByState() {
    QFETCH(QString, input);
    QFETCH(EState, state);
    QFETCH(SOutcome, outcome);
    GameWindow game;
    COrbaWnd& wnd = game.wnd;
    const int a = 0, b = OtherFace(wnd, a);
    // A is selected before the state is entered, because a click on a ball does nothing in a
    // paused game.
    game.Click(CellCentre(a));
    if (state == EState::Paused)
        game.Command(ID_BTN_PAUSE);
    // The hint that starts the flash charges its own penalty. The clock is read after it, so
    // `hints` counts what the tested input costs and nothing else.
    if (state == EState::Flash) {
        game.Key('T');
        game.Tick(TIMER_FLASH);
    }
    const int clockBefore = wnd.m_timeBar.m_nValue;

    if (input == "click ball")
        game.Click(CellCentre(b));
    else if (input == "click speaker")
        game.Click({80, 45});
    else if (input == "mouse move")
        game.MoveMouse(CellCentre(b));
    else if (input == "right click")
        game.Click(CellCentre(b), WM_RBUTTONDOWN);
    else if (input == "T")
        game.Key('T');
    else if (input == "space")
        game.Key(VK_SPACE);
    else if (input == "other key")
        game.Key('A');
    else if (input == "alt")
        QTest::keyClick(WidgetOf(&wnd), Qt::Key_Alt);
    else if (input == "alt T")
        QTest::keyClick(WidgetOf(&wnd), Qt::Key_T, Qt::AltModifier);
    else if (input == "alt tab")
        QTest::keyClick(WidgetOf(&wnd), Qt::Key_Tab, Qt::AltModifier);
    else if (input == "F10")
        QTest::keyClick(WidgetOf(&wnd), Qt::Key_F10);
    else if (input == "pause button")
        game.Command(ID_BTN_PAUSE);
    else if (input == "hint button")
        game.Command(ID_BTN_HINT);
    else if (input == "start button")
        game.Command(ID_BTN_START);

    QCOMPARE(wnd.m_bPaused, outcome.paused);
    QCOMPARE(wnd.m_nSelCell == b, outcome.selectionMoved);
    QCOMPARE(wnd.m_nSelCell == a, outcome.selectionKept);
    QCOMPARE(wnd.m_bSoundOn == TRUE, outcome.soundOn);
    // The start button deals a new game with a full bar, so the difference from the earlier value
    // says nothing there and the bar itself is checked.
    if (input != "start button")
        QCOMPARE(clockBefore - wnd.m_timeBar.m_nValue, outcome.hints * wnd.m_nHintPenalty);
    else
        QCOMPARE(wnd.m_timeBar.m_nValue, 10000);
    const bool onScreen = wnd.IsWindowVisible() && !WidgetOf(&wnd)->isMinimized();
    QCOMPARE(onScreen, outcome.onScreen);
    QCOMPARE(wnd.m_nHoverCell == b, outcome.hovered);
}

namespace {

// Where the frame and the selection end up; -1 for none, kStays for where they were.
struct SKeyOutcome {
    // `hover` and `selected` hold a cell number, -1 or one of the codes below. Resolve turns a
    // code into a cell once B is known, which the data function cannot do, since B depends on the
    // deal.
    int paused;
    int hover;
    int selected;
};

// -2 is free because -1 already means no cell. The codes from 1001 lie far above the last cell,
// 143, so they cannot be taken for one.
constexpr int kStays = -2;
// Offsets from the hovered ball B, which lies inside the board.
constexpr int kRightOfB = 1001, kLeftOfB = 1002, kAboveB = 1003, kBelowB = 1004, kB = 1005;

// A ball with a face other than cell 0's, away from the board's edges.
int InnerOtherFace(const COrbaWnd& wnd) {
    // Rows 1 to 7, cells 17 to 127, without columns 0 and 15. On a full board such a ball has a
    // living neighbour on all four sides, so every arrow moves the frame by exactly one cell.
    for (int k = 17; k < kCellCount - 16; ++k)
        if (k % 16 != 0 && k % 16 != 15 && wnd.m_balls[k].m_nFace != wnd.m_balls[0].m_nFace)
            return k;
    return -1;
}

// `before` is the value for kStays: B for the frame and 0 for the selection. Anything that is no
// code, such as -1, comes back unchanged. With b = 20, kAboveB gives 4 and kBelowB 36.
int Resolve(int expected, int b, int before) {
    switch (expected) {
    case kStays:
        return before;
    case kRightOfB:
        return b + 1;
    case kLeftOfB:
        return b - 1;
    case kAboveB:
        return b - 16;
    case kBelowB:
        return b + 16;
    case kB:
        return b;
    default:
        return expected;
    }
}

} // namespace

// Needed for the outcome column, as for the two types above, and again outside the unnamed
// namespace.
Q_DECLARE_METATYPE(SKeyOutcome)

void OrbaWndTest::keysByState_data() {
    QTest::addColumn<UINT>("key");
    QTest::addColumn<EState>("state");
    QTest::addColumn<SKeyOutcome>("outcome");
    // Paused, every one of these keys only resumes.
    const SKeyOutcome resumes{0, kStays, kStays};
    struct SRow {
        const char* name;
        UINT key;
        SKeyOutcome running; // the same while a hint flashes
    };
    // Enter gives the selection to B because B's face differs from A's, and Esc leaves none. The
    // arrows move the frame and leave the selection on A.
    const SRow rows[] = {
        {"right", VK_RIGHT, {0, kRightOfB, kStays}}, {"left", VK_LEFT, {0, kLeftOfB, kStays}},
        {"up", VK_UP, {0, kAboveB, kStays}},         {"down", VK_DOWN, {0, kBelowB, kStays}},
        {"Enter", VK_RETURN, {0, kStays, kB}},       {"Esc", VK_ESCAPE, {0, kStays, -1}},
    };
    const char* names[] = {"running", "paused", "flash"};
    for (const SRow& row : rows)
        for (EState state : {EState::Running, EState::Paused, EState::Flash})
            QTest::addRow("%s, %s", row.name, names[static_cast<int>(state)])
                << row.key << state << (state == EState::Paused ? resumes : row.running);
}

// Ball A (cell 0) is selected and ball B, of another face, carries the frame.
void OrbaWndTest::keysByState() {
    QFETCH(UINT, key);
    QFETCH(EState, state);
    QFETCH(SKeyOutcome, outcome);
    GameWindow game;
    COrbaWnd& wnd = game.wnd;
    const int b = InnerOtherFace(wnd);
    // Stops the test when no ball qualifies; with -1 the lines below would aim at a cell that does
    // not exist.
    QVERIFY(b > 0);
    game.Click(CellCentre(0));
    game.MoveMouse(CellCentre(b));
    if (state == EState::Paused)
        game.Command(ID_BTN_PAUSE);
    if (state == EState::Flash) {
        game.Key('T');
        game.Tick(TIMER_FLASH);
    }
    const int clockBefore = wnd.m_timeBar.m_nValue;
    game.Key(key);
    QCOMPARE(wnd.m_bPaused, outcome.paused);
    QCOMPARE(wnd.m_nHoverCell, Resolve(outcome.hover, b, b));
    QCOMPARE(wnd.m_nSelCell, Resolve(outcome.selected, b, 0));
    // The frame is kept twice, as a cell number in the window and as a flag in each ball. The loop
    // checks that exactly the ball under the number has its flag set, so a move that forgot to
    // clear the old flag fails.
    for (int cell = 0; cell < kCellCount; ++cell)
        QCOMPARE(wnd.m_balls[cell].m_bHover == 1, cell == wnd.m_nHoverCell);
    // None of these keys costs time, not even the press that ends a pause.
    QCOMPARE(wnd.m_timeBar.m_nValue, clockBefore);
    QVERIFY(wnd.IsWindowVisible() && !WidgetOf(&wnd)->isMinimized());
}

// QTEST_MAIN creates the application before the tests, which widgets need. The moc file is
// included at the end because the class with Q_OBJECT is defined in this source file and must be
// complete before its generated code.
QTEST_MAIN(OrbaWndTest)
#include "orba_wnd_test.moc"
