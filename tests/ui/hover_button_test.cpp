// The hover button as a child window on the offscreen platform: created as a plain push
// button it paints itself, follows the pointer through its hover states, shows the focus and
// the press, and reports clicks to its parent. Looks are read from the button's client image.

#include "platform/gdi/font.h"
#include "platform/wnd/afx.h"
#include "platform/wnd/wnd_qt.h"
#include "test_hover_button.h"
#include "tests/support/colours.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QTest>

namespace {

using Points = std::set<std::pair<int, int>>;

// The parent: a frameless window that paints nothing and records the commands it gets.
class ParentWnd : public CWnd {
public:
    // Each test makes its own parent, so the class name is registered again every time and that
    // result is not looked at; success is judged by CreateEx alone.
    BOOL Create(int width, int height) {
        WNDCLASS wc;
        wc.lpszClassName = "HoverButtonTestWnd";
        AfxRegisterClass(&wc);
        return CreateEx(0, "HoverButtonTestWnd", "Test", WS_POPUP, 0, 0, width, height, nullptr,
                        nullptr);
    }
    std::vector<WORD> commands;

protected:
    // Constructing and destroying the paint context begins and ends the paint, which answers the
    // request without drawing.
    void OnPaint() override { CPaintDC dc(this); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The low word carries the control's identifier, so a click on the button made in
        // ShowButton records 3.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

COLORREF Pixel(CWnd& wnd, int x, int y) {
    // The client image is fetched anew for each pixel, so a retrying check sees later repaints
    // instead of one old picture. CaptionPixels therefore fetches 17 × 66 = 1122 images for one
    // set.
    return PixelAt(ClientImageOf(wnd), x, y);
}

// The black pixels inside the face of a 70 × 20 button: its caption's glyphs.
Points CaptionPixels(CWnd& wnd) {
    Points points;
    for (int y = 2; y <= 18; ++y)
        for (int x = 2; x < 68; ++x)
            if (Pixel(wnd, x, y) == kBlack)
                points.insert({x, y});
    return points;
}

// Nothing is clipped here, while CaptionPixels looks at the face only. A comparison of the two
// holds only for captions that leave a free pixel at the right and lower edges of the face.
Points Shifted(const Points& points, int dx, int dy) {
    Points moved;
    for (const auto& [x, y] : points)
        moved.insert({x + dx, y + dy});
    return moved;
}

} // namespace

class HoverButtonTest : public QObject {
    Q_OBJECT

private:
    // The parent is declared first, so that the child button is destroyed before it; cleanup()
    // keeps the same order.
    std::unique_ptr<ParentWnd> m_parent;
    std::unique_ptr<TestHoverButton> m_button;

    // The parent shown and active with one 70 × 20 button at (40, 30), as the game makes them.
    bool ShowButton(const char* caption = "开 始") {
        m_parent = std::make_unique<ParentWnd>();
        if (!m_parent->Create(200, 100))
            return false;
        m_button = std::make_unique<TestHoverButton>();
        // The rectangle gives left, top, right and bottom: 110 - 40 = 70 wide and 50 - 30 = 20
        // high.
        if (!m_button->Create(caption, WS_CHILD | WS_VISIBLE, RECT{40, 30, 110, 50}, m_parent.get(),
                              3))
            return false;
        m_parent->ShowWindow(SW_SHOWNORMAL);
        WidgetOf(m_parent.get())->activateWindow();
        // Keyboard focus needs an active window, so the tests start only once the window is
        // active. A timeout gives false, which the callers turn into a failure with QVERIFY.
        return QTest::qWaitForWindowActive(WidgetOf(m_parent.get()));
    }
    // (5, 5) lies on the parent well clear of the button, which starts at (40, 30).
    void MoveToParent() { QTest::mouseMove(WidgetOf(m_parent.get()), QPoint(5, 5)); }
    void MoveToButton(QPoint at = QPoint(20, 10)) {
        QTest::mouseMove(WidgetOf(m_button.get()), at);
    }

private slots:
    // Qt Test calls this by its name after every test function, a failed one included, so
    // ShowButton starts with both pointers empty.
    void cleanup() {
        m_button.reset();
        m_parent.reset();
    }

    void plainPushButtonTurnsOwnerDrawnAndPaintsItself() {
        QVERIFY(ShowButton());
        // ShowButton passes no button type, which means a plain push button, so the owner-drawn
        // type seen here was set during creation.
        QCOMPARE(m_button->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
        // The first paint arrives through the event loop, so only this check has to retry; the
        // ones after it read a button already painted.
        QTRY_COMPARE(Pixel(*m_button, 0, 0), kViolet);
        QCOMPARE(Pixel(*m_button, 1, 0), kBlack);
        QCOMPARE(Pixel(*m_button, 4, 10), kRestFace);
        QVERIFY(!CaptionPixels(*m_button).empty());
    }

    void restingPointerHoversAndLeavingRestoresThePlainLook() {
        QVERIFY(ShowButton());
        MoveToParent();
        QCOMPARE(m_button->Tracking(), FALSE);
        MoveToButton();
        // Tracking is set as soon as the pointer enters, while the hover itself comes later; hence
        // a direct check here and a retrying one for MouseOver.
        QCOMPARE(m_button->Tracking(), TRUE);
        QTRY_COMPARE(m_button->MouseOver(), TRUE);
        QTRY_COMPARE(Pixel(*m_button, 2, 10), kHotLeft);
        // Moving on inside changes nothing: no new request, still hovered.
        MoveToButton(QPoint(30, 12));
        MoveToButton(QPoint(50, 8));
        // No change is expected, so there is no condition to wait for; the pause lets a stray
        // hover or leave arrive before the flags are read.
        QTest::qWait(30);
        QCOMPARE(m_button->Tracking(), TRUE);
        QCOMPARE(m_button->MouseOver(), TRUE);
        MoveToParent();
        QTRY_COMPARE(m_button->MouseOver(), FALSE);
        QCOMPARE(m_button->Tracking(), FALSE);
        QTRY_COMPARE(Pixel(*m_button, 2, 10), kRestFace);
    }

    void leaveBeforeTheHoverTimeReturnsToRest() {
        QVERIFY(ShowButton());
        MoveToParent();
        MoveToButton();
        QCOMPARE(m_button->Tracking(), TRUE);
        MoveToParent();
        QCOMPARE(m_button->Tracking(), FALSE);
        // Gives a hover still pending from the short visit a chance to arrive wrongly.
        QTest::qWait(30);
        QCOMPARE(m_button->MouseOver(), FALSE);
        QCOMPARE(m_button->Tracking(), FALSE);
        // The next entry asks again.
        MoveToButton();
        QCOMPARE(m_button->Tracking(), TRUE);
        QTRY_COMPARE(m_button->MouseOver(), TRUE);
    }

    void focusShowsItsFrameUntilThePointerHovers() {
        QVERIFY(ShowButton());
        MoveToParent();
        m_button->SetFocus();
        QTRY_COMPARE(Pixel(*m_button, 1, 10), kFocusLeft);
        // The dotted rectangle over the face inverts (2, 10), not (2, 11).
        QCOMPARE(Pixel(*m_button, 2, 10), Inverted(kFocusLeft));
        QCOMPARE(Pixel(*m_button, 2, 11), kFocusLeft);
        QCOMPARE(Pixel(*m_button, 4, 10), kActiveFace);
        MoveToButton();
        QTRY_COMPARE(Pixel(*m_button, 2, 10), kHotLeft);
        // The dotted rectangle would make (2, 10) and (2, 11) differ; one colour on both shows
        // that it is gone.
        QCOMPARE(Pixel(*m_button, 2, 11), kHotLeft);
        MoveToParent();
        QTRY_COMPARE(Pixel(*m_button, 1, 10), kFocusLeft);
        QCOMPARE(Pixel(*m_button, 2, 10), Inverted(kFocusLeft));
    }

    void pressMovesTheCaptionAndTheClickReachesTheParent() {
        QVERIFY(ShowButton("暂 停"));
        // Waits for the first paint, so that the set taken next is not empty and its shifted copy
        // means something.
        QTRY_VERIFY(!CaptionPixels(*m_button).empty());
        const Points released = CaptionPixels(*m_button);
        QTest::mousePress(WidgetOf(m_button.get()), Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_COMPARE(CaptionPixels(*m_button), Shifted(released, 1, 1));
        QTest::mouseRelease(WidgetOf(m_button.get()), Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_COMPARE(CaptionPixels(*m_button), released);
        // The whole list is compared, so a command sent twice, or one at the press as well as one
        // at the release, would fail.
        QCOMPARE(m_parent->commands, std::vector<WORD>{3});
    }

    void newCaptionShowsAtTheNextPaint() {
        QVERIFY(ShowButton("开 始"));
        QTRY_VERIFY(!CaptionPixels(*m_button).empty());
        const Points before = CaptionPixels(*m_button);
        m_button->SetWindowText("排行榜");
        QTRY_VERIFY(CaptionPixels(*m_button) != before);
        // A caption merely wiped out would also differ from the old one, so the new one must have
        // pixels.
        QVERIFY(!CaptionPixels(*m_button).empty());
    }
};

QTEST_MAIN(HoverButtonTest)
#include "hover_button_test.moc"
