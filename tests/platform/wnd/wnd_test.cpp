// Windows and messages on the offscreen platform: timers, invalidation and paint, client DCs,
// keys, mouse, commands, user messages, show state and hover tracking.

#include "platform/wnd/wnd_qt.h"
#include "test_wnd.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

namespace {

// The pixels the window system was last given for the window.
QRgb ShownPixel(CWnd& wnd, int x, int y) {
    // The cast gives null when the backing store does not paint into a `QImage`. The result is
    // then 0, whose alpha is 0, so it can't equal an opaque `qRgb` colour and a comparison fails
    // instead of passing by chance.
    auto* shown = dynamic_cast<QImage*>(WidgetOf(&wnd)->backingStore()->paintDevice());
    return shown ? shown->pixel(x, y) : 0;
}

// Null when creating or exposing the window fails, so callers check the result before using it.
// They also count on the state it leaves: one paint recorded, no messages, and a client filled
// with RGB(4, 5, 6), the second colour `TestWnd` fills with to find its paint region.
std::unique_ptr<TestWnd> ShownWindow(int width = 100, int height = 80) {
    auto wnd = std::make_unique<TestWnd>();
    if (!wnd->Create(width, height))
        return nullptr;
    wnd->ShowWindow(SW_SHOW);
    if (!QTest::qWaitForWindowExposed(WidgetOf(wnd.get())))
        return nullptr;
    // Gives the event loop time for the first paint, so it is not mistaken later for one the test
    // asked for.
    QTest::qWait(20);
    return wnd;
}

// Clicks of `button` at `at` as the window system reports them, each press at its time in
// milliseconds and released 20 ms later: Qt itself turns a quick second press into a double
// click, as it does with a real mouse.
void ClicksFromTheWindowSystem(QWidget* target, QPoint at, Qt::MouseButton button,
                               const QList<int>& pressTimes) {
    // The events go to the top-level window, as real ones do, and Qt finds the child under the
    // point. So `at`, given in the target's coordinates, is mapped to the window's first.
    QWindow* window = target->window()->windowHandle();
    const QPointF local(target->mapTo(target->window(), at));
    const QPointF global(target->mapToGlobal(at));
    // Well after the clock of QTest's own events, so no earlier click pairs with these.
    const int start = QTest::lastMouseTimestamp + 2 * QTest::mouseDoubleClickInterval;
    // Starts at `start` so that the clock still moves on when `pressTimes` is empty.
    int last = start;
    for (const int time : pressTimes) {
        // The first button argument is what is held after the event, the second what changed: a
        // press names its button twice, the release below has none held. Times {0, 150} give
        // presses at `start` and `start` + 150, releases at `start` + 20 and `start` + 170.
        qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress, {},
                            start + time);
        last = start + time + 20;
        qt_handleMouseEvent(window, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                            {}, last);
    }
    // Moves QTest's clock past the double-click interval, so a later click by `QTest::mouseClick`
    // does not pair with the last one here.
    QTest::lastMouseTimestamp = last + QTest::mouseDoubleClickInterval;
    // Lets whatever the clicks queued be handled before the caller looks at the result.
    QCoreApplication::processEvents();
}

// A double click as a player makes it: two clicks 150 ms apart.
void DoubleClick(QWidget* target, QPoint at) {
    ClicksFromTheWindowSystem(target, at, Qt::LeftButton, {0, 150});
}

// The mouse events a widget gets, one letter each: press, release and double click.
class MouseEventLetters : public QObject {
public:
    QString letters;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            letters += 'P';
            break;
        case QEvent::MouseButtonRelease:
            letters += 'R';
            break;
        case QEvent::MouseButtonDblClick:
            letters += 'D';
            break;
        default:
            break;
        }
        // Passes the event on to the widget. Returning true would swallow it, and the window would
        // get no message to compare with the letters.
        return false;
    }
};

// A window of a class with `classStyle` that keeps the mouse button messages it gets.
class ButtonMessagesWnd : public CWnd {
public:
    // In order of arrival; moves and other messages are left out.
    std::vector<UINT> messages;

    // The style belongs to the registered class, not to the window, so each style is registered
    // under a name of its own. The rows of one test use both in the same process.
    BOOL Create(UINT classStyle) {
        WNDCLASS wc;
        wc.style = classStyle;
        wc.lpszClassName = classStyle & CS_DBLCLKS ? "DoubleClickWnd" : "PlainClickWnd";
        AfxRegisterClass(&wc);
        return CreateEx(0, wc.lpszClassName, "Clicks", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The six left and right button messages have consecutive numbers: down, up and double
        // click for each button. `WM_MOUSEMOVE` lies just below the range and the middle button
        // just above it.
        if (message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK)
            messages.push_back(message);
        // The message is only noted; the base class still handles it as for a plain window.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A union: touching or overlapping rectangles merge, and an empty list gives an empty region.
// Regions compare by the area they cover, so the order of the rectangles does not matter.
QRegion Rects(std::initializer_list<QRect> rects) {
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

// A button that asks for hover and leave messages as a hover button does.
class TrackingButton : public CButton {
public:
    int hovers = 0;
    int leaves = 0;

protected:
    // Asks for tracking on the first move after the pointer enters, then not again until the leave
    // message clears `m_tracking`. Asking on every move would bring a hover after each of them,
    // and the count in the test would grow.
    void OnMouseMove(UINT flags, POINT point) override {
        if (!m_tracking) {
            TRACKMOUSEEVENT request;
            request.dwFlags = TME_HOVER | TME_LEAVE;
            request.hwndTrack = this;
            // One millisecond, so the hover comes almost at once and a surplus one would show
            // within a short wait.
            request.dwHoverTime = 1;
            // A refused request leaves the flag false, so the next move asks again.
            m_tracking = _TrackMouseEvent(&request);
        }
        CButton::OnMouseMove(flags, point);
    }
    LRESULT OnMouseHover(WPARAM, LPARAM) override {
        ++hovers;
        return 0;
    }
    // Clears the flag so that the next entry asks anew. The hover handler leaves it set: a stay
    // over the button gives one hover, however long it lasts.
    LRESULT OnMouseLeave(WPARAM, LPARAM) override {
        ++leaves;
        m_tracking = FALSE;
        return 0;
    }

private:
    // True from a granted request until the pointer leaves.
    BOOL m_tracking = FALSE;
};

} // namespace

// QtTest runs each private slot as a test, once for each row when a slot of the same name ending
// in `_data` fills a table. Each test makes its own windows, so no recorded messages or paints
// carry over from one to the next.
class WndTest : public QObject {
    Q_OBJECT

private slots:
    void settingARunningTimerRestartsIt() {
        TestWnd wnd;
        QVERIFY(wnd.Create(20, 20));
        QElapsedTimer clock;
        clock.start();
        wnd.SetTimer(7, 400);
        QTest::qWait(100);
        // Read before the second `SetTimer`, so the time measured below can't come out shorter
        // than the timer's real wait.
        const qint64 restartedAt = clock.elapsed();
        QCOMPARE(wnd.SetTimer(7, 400), UINT_PTR(7));
        QTRY_COMPARE_WITH_TIMEOUT(wnd.ticks.size(), std::size_t(1), 3000);
        QCOMPARE(wnd.ticks.front(), UINT_PTR(7));
        // On the first schedule the tick would come at 400 ms, about 300 ms after the restart;
        // restarted, it comes near 500 ms. The bound of 380 leaves 20 ms for a timer that fires
        // slightly early.
        QVERIFY2(clock.elapsed() - restartedAt >= 380, "the tick came on the first schedule");
    }

    void overdueTicksMergeIntoOne() {
        TestWnd wnd;
        QVERIFY(wnd.Create(20, 20));
        wnd.SetTimer(1, 200);
        // Blocks the event loop through three due times, at 200, 400 and 600 ms. The wait after it
        // ends near 760 ms, before the next one at 800 ms, so the single tick counted can only
        // stand for the missed ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        QTest::qWait(60);
        QCOMPARE(wnd.ticks.size(), std::size_t(1));
    }

    void killedTimerStaysQuiet() {
        TestWnd wnd;
        QVERIFY(wnd.Create(20, 20));
        wnd.SetTimer(3, 30);
        QVERIFY(wnd.KillTimer(3));
        // The second call finds no timer with this id and says so.
        QVERIFY(!wnd.KillTimer(3));
        QTest::qWait(100);
        QVERIFY(wnd.ticks.empty());
    }

    void invalidationYieldsOneLaterPaint_data() {
        // The region serves twice: its rectangles are what the test invalidates, and the whole is
        // what the paint must cover.
        QTest::addColumn<QRegion>("expected");
        QTest::addColumn<bool>("erase");
        QTest::newRow("two rectangles, erased")
            << Rects({{10, 10, 10, 10}, {50, 40, 10, 10}}) << true;
        QTest::newRow("one rectangle, not erased") << Rects({{0, 0, 5, 80}}) << false;
        QTest::newRow("clipped to the client") << Rects({{90, 70, 10, 10}}) << true;
    }
    void invalidationYieldsOneLaterPaint() {
        QFETCH(QRegion, expected);
        QFETCH(bool, erase);
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        QCOMPARE(wnd->paints.size(), std::size_t(1));
        // Showing the window may have erased it already; only the erases of the coming paint
        // count.
        wnd->erases = 0;
        for (const QRect& rect : expected) {
            // The row at x 90 asks for more than the client has: {90, 70, 10, 10} grows to 40 by
            // 40, reaching 130 by 110 in a client of 100 by 80. Cut to the client, it is the
            // expected rectangle again.
            const QRect asked = rect.x() == 90 ? rect.adjusted(0, 0, 30, 30) : rect;
            // `QRect::right()` and `bottom()` name the last pixel inside, while a `RECT` ends one
            // past it, hence the + 1.
            RECT rc{asked.left(), asked.top(), asked.right() + 1, asked.bottom() + 1};
            wnd->InvalidateRect(&rc, erase ? TRUE : FALSE);
        }
        // Still only the first paint: invalidating marks the area and returns without painting.
        QCOMPARE(wnd->paints.size(), std::size_t(1));
        QTRY_COMPARE(wnd->paints.size(), std::size_t(2));
        // `QTRY_COMPARE` stops as soon as the second paint is there, so a third, say one for each
        // rectangle, would show only after this wait.
        QTest::qWait(30);
        QCOMPARE(wnd->paints.size(), std::size_t(2));
        QCOMPARE(wnd->paints.back(), expected);
        // Two rectangles invalidated with erase still give one erase, as they share one paint.
        QCOMPARE(wnd->erases, erase ? 1 : 0);
    }

    // What a paint handler invalidates itself is painted later, whether it took the paint's
    // region with a paint DC or not; the region the paint was sent for is valid either way.
    void whatAPaintHandlerInvalidatesGetsAPaintOfItsOwn_data() {
        QTest::addColumn<bool>("begins");
        QTest::newRow("after beginning") << true;
        QTest::newRow("without beginning") << false;
    }
    void whatAPaintHandlerInvalidatesGetsAPaintOfItsOwn() {
        QFETCH(bool, begins);
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        RECT again{10, 10, 20, 20};
        int handled = 0;
        // Runs in both paints but invalidates in the first alone, or the window would paint
        // forever. It also sets `beginsPaint`, so the second paint takes a paint DC and its region
        // is recorded, whichever way the first one went.
        const auto invalidateOnce = [&] {
            if (handled++ == 0)
                wnd->InvalidateRect(&again, FALSE);
            wnd->beginsPaint = true;
        };
        wnd->paints.clear();
        wnd->beginsPaint = begins;
        wnd->onUnbegunPaint = invalidateOnce;
        wnd->onPaint = [&](CDC&) { invalidateOnce(); };
        wnd->Invalidate(FALSE);
        QTRY_COMPARE(handled, 2);
        // Only the rectangle invalidated in the handler. If the first paint's region had stayed
        // invalid, this one would cover the whole client.
        QCOMPARE(wnd->paints.back(), QRegion(10, 10, 10, 10));
        // A paint without a paint DC records no region, so of the two handled paints only the
        // second is listed when `begins` is false.
        QCOMPARE(wnd->paints.size(), std::size_t(begins ? 2 : 1));
    }

    void clientDcIsOnScreenBeforeItReturns() {
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        RECT pending{0, 0, 10, 10};
        // Leaves a paint waiting while the client DC draws elsewhere, to tell the two apart.
        wnd->InvalidateRect(&pending);
        {
            CClientDC dc(wnd.get());
            CBrush red(RGB(255, 0, 0));
            RECT rc{20, 20, 30, 30};
            dc.FillRect(&rc, &red);
            QCOMPARE(ShownPixel(*wnd, 25, 25), qRgb(255, 0, 0));
            // The fill ends before its right and bottom edges: (29, 29) is its last pixel, and
            // (30, 30) keeps the colour the window's first paint left there.
            QCOMPARE(ClientImageOf(*wnd).pixel(29, 29), qRgb(255, 0, 0));
            QCOMPARE(ClientImageOf(*wnd).pixel(30, 30), qRgb(4, 5, 6));
        }
        // Presenting must not run the pending paint inside the drawing call.
        QCOMPARE(wnd->paints.size(), std::size_t(1));
        QTRY_COMPARE(wnd->paints.size(), std::size_t(2));
        // Just the rectangle that was waiting: what the client DC drew did not become invalid.
        QCOMPARE(wnd->paints.back(), QRegion(0, 0, 10, 10));
    }

    void clientDcInsideAPaintShowsWithThePaint_data() {
        QTest::addColumn<QRect>("invalid");
        QTest::addColumn<bool>("viaGetDc");
        QTest::newRow("inside the paint region") << QRect(0, 0, 100, 80) << false;
        QTest::newRow("outside the paint region") << QRect(0, 0, 10, 10) << false;
        QTest::newRow("from GetDC") << QRect(0, 0, 10, 10) << true;
    }
    void clientDcInsideAPaintShowsWithThePaint() {
        QFETCH(QRect, invalid);
        QFETCH(bool, viaGetDc);
        // Qt only warns about a nested repaint or a second painter on one device and carries on,
        // so the pixels could still be right. This turns such a warning into a failure.
        QTest::failOnWarning(QRegularExpression("repaint|QPainter|paint device"));
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        wnd->onPaint = [&](CDC&) {
            CBrush green(RGB(0, 255, 0));
            // In the rows that invalidate only {0, 0, 10, 10} this lies wholly outside the paint's
            // region, where the paint DC could not draw.
            RECT rc{40, 30, 60, 50};
            if (viaGetDc) {
                CDC* dc = wnd->GetDC();
                dc->FillRect(&rc, &green);
                QCOMPARE(wnd->ReleaseDC(dc), 1);
            } else {
                // The DC is a temporary, gone at the end of the statement, so it is released while
                // the paint DC is still open.
                CClientDC(wnd.get()).FillRect(&rc, &green);
            }
        };
        RECT rc{invalid.left(), invalid.top(), invalid.right() + 1, invalid.bottom() + 1};
        wnd->InvalidateRect(&rc, FALSE);
        QTRY_COMPARE(wnd->paints.size(), std::size_t(2));
        QTRY_COMPARE(ShownPixel(*wnd, 50, 40), qRgb(0, 255, 0));
        QCOMPARE(ShownPixel(*wnd, 59, 49), qRgb(0, 255, 0));
        // One pixel past the fill's corner, where the screen and the client image must agree
        // whatever colour is there.
        QCOMPARE(ShownPixel(*wnd, 60, 50), ClientImageOf(*wnd).pixel(60, 50));
        // Without the hook a further paint would draw no green; the wait then shows that the
        // nested drawing did not ask for another paint.
        wnd->onPaint = nullptr;
        QTest::qWait(30);
        QCOMPARE(wnd->paints.size(), std::size_t(2));
    }

    void keysGiveVirtualKeyCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<UINT>("code");
        QTest::addColumn<UINT>("down");
        QTest::newRow("t") << int(Qt::Key_T) << int(Qt::NoModifier) << UINT('T') << WM_KEYDOWN;
        QTest::newRow("shift t") << int(Qt::Key_T) << int(Qt::ShiftModifier) << UINT('T')
                                 << WM_KEYDOWN;
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << VK_SPACE
                               << WM_KEYDOWN;
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << VK_RETURN
                                << WM_KEYDOWN;
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << VK_ESCAPE
                                << WM_KEYDOWN;
        QTest::newRow("f5") << int(Qt::Key_F5) << int(Qt::NoModifier) << UINT(0x74) << WM_KEYDOWN;
        QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << VK_LEFT << WM_KEYDOWN;
        // With Shift held Qt names the character, an exclamation mark, while the virtual key code
        // names the key it sits on.
        QTest::newRow("shift 1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << UINT('1')
                                 << WM_KEYDOWN;
        // Only the keypad modifier tells this from the 3 of the top row, whose code would be '3'.
        QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << VK_NUMPAD0 + 3
                                  << WM_KEYDOWN;
        // A key without a code of its own still sends its down and up messages.
        QTest::newRow("unmapped") << int(Qt::Key_MediaPlay) << int(Qt::NoModifier) << VK_UNKNOWN
                                  << WM_KEYDOWN;
        // The desktop's keys: menus and window switching, never the window's own key messages.
        QTest::newRow("alt") << int(Qt::Key_Alt) << int(Qt::NoModifier) << VK_MENU << WM_SYSKEYDOWN;
        QTest::newRow("alt t") << int(Qt::Key_T) << int(Qt::AltModifier) << UINT('T')
                               << WM_SYSKEYDOWN;
        QTest::newRow("alt tab") << int(Qt::Key_Tab) << int(Qt::AltModifier) << VK_TAB
                                 << WM_SYSKEYDOWN;
        QTest::newRow("alt space")
            << int(Qt::Key_Space) << int(Qt::AltModifier) << VK_SPACE << WM_SYSKEYDOWN;
        QTest::newRow("f10") << int(Qt::Key_F10) << int(Qt::NoModifier) << UINT(0x79)
                             << WM_SYSKEYDOWN;
        QTest::newRow("shift f10")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << UINT(0x79) << WM_SYSKEYDOWN;
        // Ctrl+Alt is AltGr's chord: it types characters, as a plain key does.
        QTest::newRow("ctrl alt t") << int(Qt::Key_T) << int(Qt::ControlModifier | Qt::AltModifier)
                                    << UINT('T') << WM_KEYDOWN;
    }
    void keysGiveVirtualKeyCodes() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(UINT, code);
        QFETCH(UINT, down);
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        QTest::keyClick(WidgetOf(wnd.get()), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        std::vector<Message> keys;
        for (const Message& message : wnd->messages) {
            // A key with modifiers can bring messages for the modifier keys as well; those have
            // other codes and are left out, so exactly one down and one up remain.
            if (message.code == code)
                keys.push_back(message);
        }
        QCOMPARE(keys.size(), std::size_t(2));
        QCOMPARE(keys[0].message, down);
        QCOMPARE(keys[1].message, down == WM_KEYDOWN ? WM_KEYUP : WM_SYSKEYUP);
        // Bit 13 of the flags: Alt was held, on the desktop's keys alone.
        const bool altHeld = (modifiers & Qt::AltModifier) || key == Qt::Key_Alt;
        // F10 is a system key without Alt, so its bit stays clear; Ctrl+Alt+T has Alt held but is
        // a plain key, so its bit is clear too. Of the others, those with Alt must have it set.
        QCOMPARE((keys[0].flags & 0x2000) != 0, altHeld && down == WM_SYSKEYDOWN);
    }

    // Qt reports a held key as pairs of release and press marked as repeats. Six events go in
    // here, the first press, two such pairs and the last release, and four messages must come out:
    // three downs and one up.
    void heldKeyRepeatsAsKeyDowns() {
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        QTest::sendKeyEvent(QTest::Press, WidgetOf(wnd.get()), Qt::Key_T, 't', Qt::NoModifier);
        for (int repeat = 0; repeat < 2; ++repeat) {
            // The last argument marks the event as a repeat, which is what keeps this release from
            // counting as the key going up.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, "t", true);
            QApplication::sendEvent(WidgetOf(wnd.get()), &release);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t", true);
            QApplication::sendEvent(WidgetOf(wnd.get()), &press);
        }
        QTest::sendKeyEvent(QTest::Release, WidgetOf(wnd.get()), Qt::Key_T, 't', Qt::NoModifier);
        QCOMPARE(wnd->messages.size(), std::size_t(4));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(wnd->messages[i].message, WM_KEYDOWN);
            // Bit 14 of the flags: the key was down before, true for the repeats only.
            QCOMPARE((wnd->messages[i].flags & 0x4000) != 0, i > 0);
        }
        QCOMPARE(wnd->messages[3].message, WM_KEYUP);
    }

    void mouseMessagesCarryClientPixels_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<UINT>("last");
        QTest::addColumn<UINT>("flags");
        QTest::newRow("left") << int(Qt::LeftButton) << WM_LBUTTONDOWN << MK_LBUTTON;
        QTest::newRow("right") << int(Qt::RightButton) << WM_RBUTTONDOWN << MK_RBUTTON;
    }
    void mouseMessagesCarryClientPixels() {
        QFETCH(int, button);
        QFETCH(UINT, last);
        QFETCH(UINT, flags);
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        // Qt drops a move to where the pointer already is, so go somewhere else first.
        QTest::mouseMove(WidgetOf(wnd.get()), QPoint(60, 60));
        QTest::mouseMove(WidgetOf(wnd.get()), QPoint(5, 6));
        QVERIFY(!wnd->messages.empty());
        QCOMPARE(wnd->messages.back().message, WM_MOUSEMOVE);
        QCOMPARE(wnd->messages.back().point, (POINT{5, 6}));
        const QPoint at(71, 33);
        QTest::mouseClick(WidgetOf(wnd.get()), Qt::MouseButton(button), {}, at);
        QVERIFY(!wnd->messages.empty());
        // `TestWnd` records no button-up message, so the last one after a full click is the press.
        const Message& message = wnd->messages.back();
        QCOMPARE(message.message, last);
        QCOMPARE(message.point, (POINT{71, 33}));
        // Masked to the two buttons, so other flags in the message don't matter.
        QCOMPARE(message.flags & (MK_LBUTTON | MK_RBUTTON), flags);
    }

    void buttonClickReachesTheRoutedCommand() {
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        wnd->RouteCommand(4);
        CButton button;
        QVERIFY(button.Create("排行榜", WS_CHILD | WS_VISIBLE, RECT{10, 10, 80, 30}, wnd.get(), 4));
        // A `RECT` gives edges, a `QRect` a size: from 10 to 80 and from 10 to 30 make 70 by 20.
        QCOMPARE(WidgetOf(&button)->geometry(), QRect(10, 10, 70, 20));
        QTest::mouseClick(WidgetOf(&button), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(wnd->commands, 1);
        // Any code but a click is no command for the routed handler.
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(4, 1));
        QCOMPARE(wnd->commands, 1);
    }

    void eachClickOfAButtonIsOneCommand_data() {
        QTest::addColumn<DWORD>("style");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("commands");
        QTest::newRow("plain, click") << DWORD(BS_PUSHBUTTON) << false << 1;
        QTest::newRow("plain, double click") << DWORD(BS_PUSHBUTTON) << true << 2;
        QTest::newRow("owner-drawn, click") << DWORD(BS_OWNERDRAW) << false << 1;
        QTest::newRow("owner-drawn, double click") << DWORD(BS_OWNERDRAW) << true << 2;
    }
    // The double click goes through the window system, where Qt turns the second press into a
    // double-click event. A button that listened to presses alone would count 1 for it, and the
    // expected count is 2.
    void eachClickOfAButtonIsOneCommand() {
        QFETCH(DWORD, style);
        QFETCH(bool, doubleClick);
        QFETCH(int, commands);
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        wnd->RouteCommand(4);
        CButton button;
        QVERIFY(button.Create("暂 停", WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 80, 30},
                              wnd.get(), 4));
        // A double click is two clicks to the player: both count, neither twice.
        if (doubleClick)
            DoubleClick(WidgetOf(&button), QPoint(5, 5));
        else
            QTest::mouseClick(WidgetOf(&button), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(wnd->commands, commands);
    }

    // What Qt makes of quick clicks (P press, R release, D double click: the second press of
    // a pair comes as the double click alone) and the messages the window gets for them.
    void quickClicksAreEveryPressOfThem_data() {
        QTest::addColumn<UINT>("classStyle");
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<int>>("pressTimes");
        QTest::addColumn<QString>("qtEvents");
        QTest::addColumn<std::vector<UINT>>("messages");
        // Shared by two rows: without the double-click style, two quick clicks and two slow ones
        // give the window the same messages.
        const std::vector<UINT> leftClicks{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                           WM_LBUTTONUP};
        QTest::newRow("one click") << 0u << int(Qt::LeftButton) << QList<int>{0} << "PR"
                                   << std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP};
        QTest::newRow("double click")
            << 0u << int(Qt::LeftButton) << QList<int>{0, 150} << "PRDR" << leftClicks;
        // The double click uses up the first two presses, so the third starts afresh as a plain
        // press.
        QTest::newRow("triple click")
            << 0u << int(Qt::LeftButton) << QList<int>{0, 150, 300} << "PRDRPR"
            << std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_LBUTTONDOWN,
                                 WM_LBUTTONUP,   WM_LBUTTONDOWN, WM_LBUTTONUP};
        // 1500 ms is beyond the double-click interval, so Qt reports two separate presses.
        QTest::newRow("slow second click")
            << 0u << int(Qt::LeftButton) << QList<int>{0, 1500} << "PRPR" << leftClicks;
        QTest::newRow("right double click")
            << 0u << int(Qt::RightButton) << QList<int>{0, 150} << "PRDR"
            << std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
        // The double-click message takes the place of the second down message; it does not come in
        // addition to it.
        QTest::newRow("double click, double-click style")
            << CS_DBLCLKS << int(Qt::LeftButton) << QList<int>{0, 150} << "PRDR"
            << std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
        QTest::newRow("triple click, double-click style")
            << CS_DBLCLKS << int(Qt::LeftButton) << QList<int>{0, 150, 300} << "PRDRPR"
            << std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_LBUTTONDBLCLK,
                                 WM_LBUTTONUP,   WM_LBUTTONDOWN, WM_LBUTTONUP};
        QTest::newRow("right double click, double-click style")
            << CS_DBLCLKS << int(Qt::RightButton) << QList<int>{0, 150} << "PRDR"
            << std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP};
    }
    void quickClicksAreEveryPressOfThem() {
        QFETCH(UINT, classStyle);
        QFETCH(int, button);
        QFETCH(QList<int>, pressTimes);
        QFETCH(QString, qtEvents);
        QFETCH(std::vector<UINT>, messages);
        ButtonMessagesWnd wnd;
        QVERIFY(wnd.Create(classStyle));
        wnd.ShowWindow(SW_SHOW);
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&wnd)));
        MouseEventLetters seen;
        // Installed once the window is exposed, so it sees just the clicks sent next.
        WidgetOf(&wnd)->installEventFilter(&seen);
        ClicksFromTheWindowSystem(WidgetOf(&wnd), QPoint(20, 30), Qt::MouseButton(button),
                                  pressTimes);
        // Checked first: if Qt made something else of the clicks, the test stops here, before the
        // window's messages are held against the wrong events.
        QCOMPARE(seen.letters, qtEvents);
        QCOMPARE(wnd.messages, messages);
    }

    void activatedWindowKeepsTheFocusUntilAButtonIsClicked() {
        // The buttons exist before the window first shows, as the game's do.
        auto wnd = std::make_unique<TestWnd>();
        QVERIFY(wnd->Create(100, 80));
        CButton button;
        QVERIFY(button.Create("提 示", WS_CHILD | WS_VISIBLE, RECT{10, 10, 70, 30}, wnd.get(), 3));
        wnd->ShowWindow(SW_SHOWNORMAL);
        WidgetOf(wnd.get())->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(wnd.get())));
        // The child button existed when the window was activated, yet the focus is on the window
        // itself. The casts give `QCOMPARE` two values of the same type.
        QCOMPARE(CWnd::GetFocus(), static_cast<CWnd*>(wnd.get()));
        QTest::mouseClick(WidgetOf(&button), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(CWnd::GetFocus(), static_cast<CWnd*>(&button));
        // `SetFocus` returns the window that had the focus before, here the clicked button.
        QCOMPARE(wnd->SetFocus(), static_cast<CWnd*>(&button));
        QCOMPARE(CWnd::GetFocus(), static_cast<CWnd*>(wnd.get()));
    }

    void arrowCursorGoesToTheHandlingWindow() {
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
        QVERIFY(arrow);
        QVERIFY(!LoadCursor(nullptr, MAKEINTRESOURCE(32513)));
        // `SetCursor` takes no window, so it is called from inside a message handler: the cursor
        // goes to the window whose handler is running.
        wnd->onTimer = [&](UINT_PTR) { SetCursor(arrow); };
        wnd->SetTimer(1, 10);
        QTRY_VERIFY(!wnd->ticks.empty());
        // An arrow is also the shape of a widget whose cursor was never set. The attribute shows
        // that this one was, which the shape alone could not.
        QVERIFY(WidgetOf(wnd.get())->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(WidgetOf(wnd.get())->cursor().shape(), Qt::ArrowCursor);
    }

    void userMessagesSentAtOncePostedLater() {
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        // `TestWnd` answers with the sum of both parameters, 2 + 3, so the handler's result came
        // back through the call.
        QCOMPARE(wnd->SendMessage(WM_USER, 2, 3), LRESULT(5));
        QCOMPARE(wnd->messages.size(), std::size_t(1));
        QVERIFY(wnd->PostMessage(WM_USER + 1, 7, 8));
        // The posted message is not delivered yet; it needs the event loop, which `QTRY_COMPARE`
        // runs.
        QCOMPARE(wnd->messages.size(), std::size_t(1));
        QTRY_COMPARE(wnd->messages.size(), std::size_t(2));
        QCOMPARE(wnd->messages.back().message, WM_USER + 1);
        QCOMPARE(wnd->messages.back().code, 7u);
    }

    void showWindowReportsThePreviousVisibility() {
        TestWnd wnd;
        QVERIFY(wnd.Create(30, 30));
        // The result tells whether the window was visible before the call, not whether the call
        // worked: hiding a window that was never shown gives FALSE, and so does showing it the
        // first time.
        QCOMPARE(wnd.ShowWindow(SW_HIDE), FALSE);
        QCOMPARE(wnd.ShowWindow(SW_SHOWNORMAL), FALSE);
        QCOMPARE(wnd.ShowWindow(SW_SHOW), TRUE);
        QCOMPARE(wnd.ShowWindow(SW_HIDE), TRUE);
        QCOMPARE(wnd.IsWindowVisible(), FALSE);
    }

    void minimisingAndRestoringSendWmSize() {
        TestWnd wnd;
        QVERIFY(wnd.Create(780, 576, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
        wnd.ShowWindow(SW_SHOWNORMAL);
        // Drops what the first showing sent, so just minimising and restoring are left to compare.
        wnd.messages.clear();
        wnd.ShowWindow(SW_MINIMIZE);
        wnd.ShowWindow(SW_RESTORE);
        std::vector<UINT> types;
        for (const Message& m : wnd.messages) {
            QCOMPARE(m.message, WM_SIZE);
            // Both messages carry the full client size, the one for minimising too: 780 by 576
            // less the frame's 6 by 32.
            QCOMPARE(m.point, (POINT{774, 544}));
            types.push_back(m.code);
        }
        QCOMPARE(types, (std::vector<UINT>{SIZE_MINIMIZED, SIZE_RESTORED}));
    }

    // Some window managers offer full-screen, even maximise, to every window whatever its
    // hints; a window without a maximise box keeps its own size.
    void onlyAMaximiseBoxLetsTheWindowGrow_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("grows");
        const int box = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        QTest::newRow("full screen") << box << int(Qt::WindowFullScreen) << false;
        QTest::newRow("maximised") << box << int(Qt::WindowMaximized) << false;
        QTest::newRow("maximise box, maximised")
            << int(box | WS_MAXIMIZEBOX) << int(Qt::WindowMaximized) << true;
    }
    void onlyAMaximiseBoxLetsTheWindowGrow() {
        QFETCH(int, style);
        QFETCH(int, state);
        QFETCH(bool, grows);
        TestWnd wnd;
        QVERIFY(wnd.Create(780, 576, DWORD(style)));
        wnd.ShowWindow(SW_SHOWNORMAL);
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&wnd)));
        // Sets the state from outside `CWnd`, as a window manager would, whatever the window's
        // style.
        WidgetOf(&wnd)->setWindowState(Qt::WindowStates(state));
        QCoreApplication::processEvents();
        QCOMPARE(WidgetOf(&wnd)->windowState() == Qt::WindowStates(state), grows);
        // Refusing a state means going back to the normal one; ending in some third state would
        // pass the check above but not this one.
        QCOMPARE(WidgetOf(&wnd)->windowState() == Qt::WindowNoState, !grows);
    }

    void topLevelClientIsTheOuterSizeLessTheFrame() {
        TestWnd wnd;
        QVERIFY(wnd.Create(780, 576, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
        RECT client;
        wnd.GetClientRect(&client);
        QCOMPARE(client, (RECT{0, 0, 774, 544}));
        // The widget is the client area alone, so its size matches the client rectangle and not
        // the 780 by 576 asked for.
        QCOMPARE(WidgetOf(&wnd)->size(), QSize(774, 544));
    }

    void hoverAndLeaveComeOncePerRequest() {
        auto wnd = ShownWindow();
        QVERIFY(wnd);
        TrackingButton button;
        QVERIFY(button.Create("x", WS_CHILD | WS_VISIBLE, RECT{40, 40, 80, 60}, wnd.get(), 9));
        // Puts the pointer outside the button first, so the next move is an entry.
        QTest::mouseMove(WidgetOf(wnd.get()), QPoint(5, 5));
        QTest::mouseMove(WidgetOf(&button), QPoint(5, 5));
        QTRY_COMPARE(button.hovers, 1);
        // Moves within the button: `m_tracking` is still set, so they make no new request and must
        // bring no second hover.
        QTest::mouseMove(WidgetOf(&button), QPoint(10, 6));
        QTest::mouseMove(WidgetOf(&button), QPoint(12, 8));
        QTest::qWait(40);
        QCOMPARE(button.hovers, 1);
        QCOMPARE(button.leaves, 0);
        // Moving to the parent leaves the button, which ends the request; the counts after the
        // wait show that nothing more comes from it.
        QTest::mouseMove(WidgetOf(wnd.get()), QPoint(5, 5));
        QTRY_COMPARE(button.leaves, 1);
        QTest::qWait(40);
        QCOMPARE(button.hovers, 1);
        QCOMPARE(button.leaves, 1);
    }

    void destroyedWindowIsGone() {
        TestWnd wnd;
        QVERIFY(wnd.Create(30, 30));
        // Left running on purpose: destroying the window must end its timer, or a tick would
        // arrive in the 50 ms wait below.
        wnd.SetTimer(1, 10);
        QVERIFY(wnd.DestroyWindow());
        QCOMPARE(wnd.GetSafeHwnd(), HWND(nullptr));
        // The object outlives its window; destroying it again finds none and returns false.
        QVERIFY(!wnd.DestroyWindow());
        QTest::qWait(50);
        QVERIFY(wnd.ticks.empty());
    }
};

// Defines `main`, which makes the application object and runs the slots. The moc include after it
// is needed because the `Q_OBJECT` class is declared in this source file and not in a header.
QTEST_MAIN(WndTest)
#include "wnd_test.moc"
