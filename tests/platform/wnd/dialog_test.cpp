// Modal dialogs, message boxes, owner-drawn buttons and edit boxes on the offscreen platform.

#include "platform/gdi/font_qt.h"
#include "platform/wnd/app_translations.h"
#include "platform/wnd/wnd_qt.h"
#include "test_wnd.h"

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QExposeEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Runs real modal loops and works on the open window from inside them, since DoModal and
// MessageBox return only once that window is closed. The modal tests therefore set up callbacks
// first (onInit, onTimer or a single-shot timer), which look at the window, store what they see in
// locals of the test and end the loop; most checks come after the return. RecordingDialog notes
// what reaches a dialog, OwnerButton what it is asked to draw, and ExitingWnd destroys itself
// while a loop runs over it. The remaining tests use edit boxes and buttons directly on a shown
// owner.
constexpr UINT kTestDialog = 700;
// Longer than a modal window waits for its activation before it is shown afresh.
constexpr int kPastShowAfreshMs = 1000;

// Gives null when the window can't be created or isn't exposed in time. QVERIFY can't be used in a
// function that returns a value, so callers check the pointer themselves.
std::unique_ptr<TestWnd> ShownOwner() {
    auto wnd = std::make_unique<TestWnd>();
    if (!wnd->Create(300, 200))
        return nullptr;
    wnd->ShowWindow(SW_SHOW);
    if (!QTest::qWaitForWindowExposed(WidgetOf(wnd.get())))
        return nullptr;
    return wnd;
}

// Counts the events of one type an object receives.
class EventCounter : public QObject {
public:
    EventCounter(QObject& watched, QEvent::Type type) : m_type(type) {
        // Qt drops a destroyed filter object from the watched one, so a counter may live on the
        // stack.
        watched.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == m_type ? 1 : 0;
        // False lets the event go on to the object, so counting doesn't change what it does.
        return false;
    }

private:
    QEvent::Type m_type;
};

// Notes what reaches a dialog during DoModal. The records outlive the window, so tests can read
// them after the loop has ended.
class RecordingDialog : public CDialog {
public:
    using CDialog::CDialog;

    QString caption;
    // The widget's size without the window frame, taken during initialisation.
    QSize client;
    std::vector<QRegion> paints;
    // Runs inside OnInitDialog, before the base class does its part, so controls made here exist
    // by the time the starting focus is chosen.
    std::function<void(RecordingDialog&)> onInit;
    BOOL defaultFocus = TRUE; // what OnInitDialog answers
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word holds the command's ID. It is noted before the base class acts on it, as
        // that may end the dialog.
        commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnPaint() override {
        CPaintDC dc(this);
        const RECT& rc = dc.m_ps.rcPaint;
        // Turns edges into a position and a size: {10, 20, 40, 60} becomes 30 × 40 at (10, 20).
        paints.push_back(QRegion(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    }
    BOOL OnInitDialog() override {
        caption = WidgetOf(this)->windowTitle();
        client = WidgetOf(this)->size();
        if (onInit)
            onInit(*this);
        // FALSE is answered without calling the base class, and the focus test then expects no
        // control to have the focus.
        return defaultFocus ? CDialog::OnInitDialog() : FALSE;
    }
};

// An owner-drawn button that paints itself red and remembers each drawing request.
class OwnerButton : public CButton {
public:
    int draws = 0;
    UINT lastState = 0;
    RECT lastRect{};

protected:
    // Sets the style from within the class, so the test's Create call doesn't name BS_OWNERDRAW.
    void PreSubclassWindow() override { ModifyStyle(0, BS_OWNERDRAW); }
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ++draws;
        lastState = item->itemState;
        // In the button's own coordinates, so it starts at (0, 0) wherever the button stands in
        // its owner.
        lastRect = item->rcItem;
        CBrush red(RGB(255, 0, 0));
        CDC::FromHandle(item->hDC)->FillRect(&item->rcItem, &red);
    }
};

// A main window whose Exit command destroys it, as the tray menu's Exit does, and whose close
// box only hides it, as the game's hides it to the tray.
class ExitingWnd : public TestWnd {
public:
    static constexpr UINT kExit = 32771;
    // Must be called before kExit is posted, as this is what ties the command to OnExit.
    void RouteExit() { OnCommandRoute(kExit, &ExitingWnd::OnExit); }

protected:
    void OnClose() override { ShowWindow(SW_HIDE); }

private:
    // Runs from whichever loop delivers the command, so the window can go away while a modal call
    // that names it as owner is still on the stack.
    void OnExit() { DestroyWindow(); }
};

// A dialog class with run-time class information, as the leaderboard's has.
class CNamedDialog : public CDialog {
    DECLARE_DYNAMIC(CNamedDialog)

public:
    CNamedDialog() : CDialog(kTestDialog) {}
};

// The second argument becomes the base class that the run-time information points to.
IMPLEMENT_DYNAMIC(CNamedDialog, CDialog)

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus `_data`; QFETCH reads
// the current row's columns by name.
class DialogTest : public QObject {
    Q_OBJECT

private slots:
    void modalDialogKeepsTheOwnersTimersFiring() {
        auto owner = ShownOwner();
        QVERIFY(owner);
        WidgetOf(owner.get())->move(200, 200);
        RecordingDialog dialog(kTestDialog, owner.get());
        bool modalWhileTicking = false;
        QPoint offCentre;
        owner->onTimer = [&](UINT_PTR) {
            // Overwritten at each tick, so the values of the last one before the dialog ends are
            // checked.
            modalWhileTicking = QApplication::activeModalWidget() == WidgetOf(&dialog);
            offCentre =
                WidgetOf(&dialog)->geometry().center() - WidgetOf(owner.get())->geometry().center();
            // The third tick ends the dialog, and its 42 must come back as DoModal's result.
            if (owner->ticks.size() == 3)
                dialog.EndDialog(42);
        };
        // Started before DoModal blocks, so the ticks can only be delivered by the modal loop.
        owner->SetTimer(5, 20);
        QCOMPARE(dialog.DoModal(), INT_PTR(42));
        QCOMPARE(owner->ticks.size(), std::size_t(3));
        QVERIFY(modalWhileTicking);
        // Two pixels are allowed in all, because the centre of an odd size such as 241 × 285 is
        // rounded.
        QVERIFY2(offCentre.manhattanLength() <= 2, "the dialog is not centred over its owner");
        QCOMPARE(dialog.caption, QStringLiteral("测试对话框"));
        QCOMPARE(dialog.client, QSize(241, 285));
        // The window is gone after DoModal, though the dialog object still exists.
        QCOMPARE(dialog.GetSafeHwnd(), HWND(nullptr));
    }

    void dialogIsCentredWhereThePlayerCanSeeIt_data() {
        QTest::addColumn<int>("ownerShow");
        QTest::addColumn<bool>("overOwner");
        QTest::newRow("owner visible") << SW_SHOW << true;
        // With no visible owner to centre over, the middle of the screen's work area is wanted.
        QTest::newRow("owner hidden") << SW_HIDE << false;
        QTest::newRow("owner minimised") << SW_MINIMIZE << false;
    }
    void dialogIsCentredWhereThePlayerCanSeeIt() {
        QFETCH(int, ownerShow);
        QFETCH(bool, overOwner);
        auto owner = ShownOwner();
        QVERIFY(owner);
        WidgetOf(owner.get())->move(200, 200);
        owner->ShowWindow(ownerShow);
        RecordingDialog dialog(kTestDialog, owner.get());
        QPoint centre;
        dialog.onInit = [&](RecordingDialog& self) {
            // OnInitDialog runs before the dialog is shown. The zero timer defers the work into
            // the modal loop, where the wait for visibility can succeed and the geometry is final.
            QTimer::singleShot(0, [&] {
                QVERIFY(QTest::qWaitFor([&] { return WidgetOf(&self)->isVisible(); }, 5000));
                centre = WidgetOf(&self)->geometry().center();
                self.EndDialog(IDOK);
            });
        };
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        const QPoint wanted = overOwner
                                  ? WidgetOf(owner.get())->geometry().center()
                                  : WidgetOf(owner.get())->screen()->availableGeometry().center();
        QVERIFY2((centre - wanted).manhattanLength() <= 2,
                 qPrintable(QString("centre (%1, %2), wanted (%3, %4)")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(wanted.x())
                                .arg(wanted.y())));
    }

    // An owner partly off the screen: the dialog moves inside the work area, box or dialog.
    void dialogAndBoxStayInsideTheWorkArea_data() {
        QTest::addColumn<QPoint>("ownerAt");
        QTest::addColumn<bool>("box");
        QTest::newRow("dialog, owner at the bottom right") << QPoint(700, 500) << false;
        // The 300 × 200 owner then has its centre near (-100, -50), so plain centring would put
        // the dialog off the screen.
        QTest::newRow("dialog, owner at the top left") << QPoint(-250, -150) << false;
        QTest::newRow("box, owner at the bottom right") << QPoint(900, 700) << true;
    }
    void dialogAndBoxStayInsideTheWorkArea() {
        QFETCH(QPoint, ownerAt);
        QFETCH(bool, box);
        auto owner = ShownOwner();
        QVERIFY(owner);
        WidgetOf(owner.get())->move(ownerAt);
        QRect shown;
        const auto record = [&](QWidget* modal) {
            QVERIFY(QTest::qWaitFor([&] { return modal->isVisible(); }, 5000));
            // The frame counts too: the title bar must stay inside the work area along with the
            // contents.
            shown = modal->frameGeometry();
        };
        RecordingDialog dialog(kTestDialog, owner.get());
        if (box) {
            // MessageBox blocks and hands out no pointer to its window, so the timer is set first
            // and finds the box as the active modal widget. The condition stores the pointer as it
            // tests it.
            QTimer::singleShot(0, [&] {
                QWidget* modal = nullptr;
                QVERIFY(
                    QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()); }));
                record(modal);
                static_cast<QDialog*>(modal)->accept();
            });
            ::MessageBox(owner.get(), "文字", "超时", MB_ICONHAND);
        } else {
            dialog.onInit = [&](RecordingDialog& self) {
                QTimer::singleShot(0, [&] {
                    record(WidgetOf(&self));
                    self.EndDialog(IDOK);
                });
            };
            dialog.DoModal();
        }
        const QRect area = WidgetOf(owner.get())->screen()->availableGeometry();
        QVERIFY2(area.contains(shown), qPrintable(QString("(%1, %2) %3 × %4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
    }

    // The window system learns each modal window's owner, and while it is open an activation of
    // the owner goes back to the topmost modal window, which then has the keys; where the window
    // system grants that activation, the modal window is not shown afresh.
    void aModalWindowNamesItsOwnerAndTakesBackItsActivation_data() {
        QTest::addColumn<QString>("modal");
        QTest::newRow("dialog") << "dialog";
        QTest::newRow("message box") << "box";
        QTest::newRow("message box over a dialog") << "box over dialog";
    }
    void aModalWindowNamesItsOwnerAndTakesBackItsActivation() {
        QFETCH(QString, modal);
        auto owner = ShownOwner();
        QVERIFY(owner);
        QWindow* ownerWindow = WidgetOf(owner.get())->windowHandle();
        // Every focus change is kept, since the owner may hold the activation too briefly for
        // polling of the current focus window to notice.
        QList<QWindow*> focused;
        const QMetaObject::Connection watch =
            connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                    [&](QWindow* window) { focused.append(window); });
        // The handler writes to a local list but is connected to the application, which outlives
        // this test, so it must be cut off on every way out.
        const auto disconnectWatch = qScopeGuard([&] { disconnect(watch); });
        QWindow* namedOwner = nullptr;
        bool ownerActivated = false;
        bool handedBack = false;
        bool shownAfresh = false;
        // Runs once the topmost modal window is open over `own`, then closes it.
        const auto checkTopmost = [&](QWidget* own) {
            QWidget* top = nullptr;
            // With a box over a dialog, the dialog is the active modal widget until the box opens.
            // `own` rules it out; null rules out nothing.
            QVERIFY(QTest::qWaitFor([&] {
                return (top = QApplication::activeModalWidget()) && top->isVisible() && top != own;
            }));
            // The modal window must have the focus first, or its getting it back later would prove
            // nothing.
            QVERIFY(QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == top->windowHandle(); }));
            namedOwner = top->windowHandle()->transientParent();
            // Showing the window afresh means hiding it first, so any Hide event counted from here
            // on gives that away.
            const EventCounter hides(*top, QEvent::Hide);
            WidgetOf(owner.get())->activateWindow();
            // Waits for the owner's turn before the hand-back. In the other order, the focus the
            // modal window still holds would pass for a returned one.
            ownerActivated = QTest::qWaitFor([&] { return focused.contains(ownerWindow); });
            handedBack = QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == top->windowHandle(); });
            // Past the moment the window would be shown afresh had it stayed inactive.
            shownAfresh = QTest::qWaitFor([&] { return hides.count > 0; }, kPastShowAfreshMs);
            // Ends the topmost loop only; with a box over a dialog, the dialog is ended after
            // MessageBox returns.
            static_cast<QDialog*>(top)->reject();
        };
        QWindow* expectedOwner = ownerWindow;
        RecordingDialog dialog(kTestDialog, owner.get());
        if (modal == "box") {
            QTimer::singleShot(0, [&] { checkTopmost(nullptr); });
            ::MessageBox(owner.get(), "时间到", "MyOrba", MB_ICONHAND);
        } else {
            dialog.onInit = [&](RecordingDialog& self) {
                QTimer::singleShot(0, [&] {
                    if (modal == "dialog")
                        return checkTopmost(nullptr);
                    QVERIFY(QTest::qWaitFor([&] { return WidgetOf(&self)->isVisible(); }));
                    // The box belongs to the dialog that opened it, not to the main window
                    // underneath.
                    expectedOwner = WidgetOf(&self)->windowHandle();
                    // Queued before the blocking call, so that it runs in the box's own loop.
                    QTimer::singleShot(0, [&] { checkTopmost(WidgetOf(&self)); });
                    ::MessageBox(&self, "时间到", "MyOrba", MB_ICONHAND);
                    self.EndDialog(IDOK);
                });
            };
            dialog.DoModal();
        }
        QCOMPARE(namedOwner, expectedOwner);
        QVERIFY2(ownerActivated, "the owner was never activated");
        QVERIFY2(handedBack, "the activation stayed with the owner");
        QVERIFY2(!shownAfresh, "the modal window was shown afresh instead of activated");
    }

    void destroyingTheOwnerEndsItsModalLoop_data() {
        QTest::addColumn<QString>("modal");
        QTest::addColumn<bool>("ownerShown");
        QTest::addColumn<bool>("fromTimer");
        QTest::addColumn<bool>("isMain");
        // Three cases for each pair of settings make twelve rows.
        for (const bool isMain : {true, false}) {
            for (const bool fromTimer : {true, false}) {
                const QString how = QString(fromTimer ? "from a timer" : "from a posted command") +
                                    (isMain ? "" : ", not the main window");
                QTest::newRow(qPrintable("message box, " + how))
                    << "box" << true << fromTimer << isMain;
                QTest::newRow(qPrintable("dialog, owner shown, " + how))
                    << "dialog" << true << fromTimer << isMain;
                QTest::newRow(qPrintable("dialog, owner hidden, " + how))
                    << "dialog" << false << fromTimer << isMain;
            }
        }
    }
    void destroyingTheOwnerEndsItsModalLoop() {
        QFETCH(QString, modal);
        QFETCH(bool, ownerShown);
        QFETCH(bool, fromTimer);
        QFETCH(bool, isMain);
        CWinApp app("MyOrba");
        ExitingWnd main;
        QVERIFY(main.Create(300, 200));
        main.ShowWindow(ownerShown ? SW_SHOW : SW_HIDE);
        main.RouteExit();
        // Only destroying the main window is expected to end app.Run by itself. With null here,
        // the test has to leave the loop on its own.
        app.m_pMainWnd = isMain ? &main : nullptr;
        bool returned = false;
        bool hung = false;
        // Starts once app.Run is going, so the modal loop is nested in the main one, as in the
        // program.
        QTimer::singleShot(0, [&] {
            if (fromTimer) {
                // The owner is destroyed from its own timer, 30 ms on, while the modal call below
                // is blocking.
                main.onTimer = [&](UINT_PTR) { main.DestroyWindow(); };
                main.SetTimer(1, 30);
            } else {
                // Only posted, so the handler runs when a loop next takes messages and not inside
                // this call.
                main.PostMessage(WM_COMMAND, MAKEWPARAM(ExitingWnd::kExit, 0));
            }
            if (modal == "box") {
                ::MessageBox(&main, "关于", "MyOrba", MB_ICONINFORMATION);
            } else {
                CDialog dialog(kTestDialog, &main);
                dialog.DoModal();
                QCOMPARE(dialog.GetSafeHwnd(), HWND(nullptr));
            }
            // Reached only if the modal call returned after its owner was destroyed.
            returned = true;
            // Destroying any other window leaves the main loop running.
            if (!isMain)
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        });
        // If either loop fails to end, this leaves them after ten seconds, and `hung` makes the
        // test fail instead of standing still.
        QTimer watchdog;
        watchdog.callOnTimeout([&] {
            hung = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        app.Run();
        QVERIFY(returned);
        QVERIFY(!hung);
        QCOMPARE(main.GetSafeHwnd(), HWND(nullptr));
    }

    void uncoveredDialogPaintsAgain() {
        auto owner = ShownOwner();
        QVERIFY(owner);
        RecordingDialog dialog(kTestDialog, owner.get());
        QRegion repainted;
        dialog.onInit = [&](RecordingDialog& self) {
            QTimer::singleShot(0, [&] {
                // The first paint must be over, or it would be taken for the answer to the
                // exposure below.
                if (QTest::qWaitFor([&] { return !self.paints.empty(); }, 5000)) {
                    const std::size_t before = self.paints.size();
                    // What the window system sends when a window over the dialog goes away.
                    QExposeEvent expose(QRegion(10, 20, 30, 40));
                    QCoreApplication::sendEvent(WidgetOf(&self)->windowHandle(), &expose);
                    if (QTest::qWaitFor([&] { return self.paints.size() > before; }, 5000))
                        repainted = self.paints.back();
                }
                self.EndDialog(IDOK);
            });
        };
        QCOMPARE(dialog.DoModal(), INT_PTR(IDOK));
        // Exactly the uncovered part is painted, not the whole client area.
        QCOMPARE(repainted, QRegion(10, 20, 30, 40));
    }

    void keysAndTheCloseBoxEndTheDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inEdit");
        QTest::addColumn<INT_PTR>("result");
        QTest::newRow("enter") << int(Qt::Key_Return) << false << INT_PTR(IDOK);
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << INT_PTR(IDCANCEL);
        // Zero is no key here and tells the test to close the window instead.
        QTest::newRow("close box") << 0 << false << INT_PTR(IDCANCEL);
        // Key_Enter is the keypad's key and Key_Return the main one, so the rows cover both.
        QTest::newRow("enter in the edit box") << int(Qt::Key_Enter) << true << INT_PTR(IDOK);
        QTest::newRow("escape in the edit box") << int(Qt::Key_Escape) << true << INT_PTR(IDCANCEL);
    }
    void keysAndTheCloseBoxEndTheDialog() {
        QFETCH(int, key);
        QFETCH(bool, inEdit);
        QFETCH(INT_PTR, result);
        auto owner = ShownOwner();
        QVERIFY(owner);
        RecordingDialog dialog(kTestDialog, owner.get());
        CEdit edit;
        dialog.onInit = [&](RecordingDialog& self) {
            if (inEdit)
                edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{75, 28, 155, 49}, &self, 1);
            // The delay lets the dialog open before the keys are sent.
            QTimer::singleShot(30, [&] {
                QWidget* target = inEdit ? WidgetOf(&edit) : WidgetOf(&dialog);
                // Typing sends change notifications, which must not end the dialog.
                if (inEdit)
                    QTest::keyClicks(target, QStringLiteral("ab"));
                if (key == 0)
                    WidgetOf(&dialog)->close();
                else
                    QTest::keyClick(target, Qt::Key(key));
            });
        };
        QCOMPARE(dialog.DoModal(), result);
    }

    // A name box that starts with the computer's name takes the typing at once, replacing it.
    void focusStartsOnTheFirstControl_data() {
        QTest::addColumn<bool>("withEdit");
        QTest::addColumn<BOOL>("defaultFocus");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("textAfterTyping");
        // The typed Z replaces "host", which shows that the whole text is selected when the box
        // gets the focus.
        QTest::newRow("edit box, then button") << true << TRUE << "edit"
                                               << "Z";
        QTest::newRow("button alone") << false << TRUE << "button"
                                      << "";
        // No control has the focus, so the typing doesn't reach the box and "host" stays.
        QTest::newRow("init answers FALSE") << true << FALSE << "no control"
                                            << "host";
    }
    void focusStartsOnTheFirstControl() {
        QFETCH(bool, withEdit);
        QFETCH(BOOL, defaultFocus);
        QFETCH(QString, focused);
        QFETCH(QString, textAfterTyping);
        auto owner = ShownOwner();
        QVERIFY(owner);
        RecordingDialog dialog(kTestDialog, owner.get());
        dialog.defaultFocus = defaultFocus;
        CEdit edit;
        CButton button;
        QString seen;
        QString text;
        dialog.onInit = [&](RecordingDialog& self) {
            if (withEdit) {
                edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{75, 28, 155, 49}, &self, 1);
                edit.SetWindowText("host");
            }
            button.Create("OK", WS_CHILD | WS_VISIBLE, RECT{165, 100, 235, 120}, &self, 3);
        };
        // Queued before DoModal, so it runs in the modal loop, after onInit has made the controls.
        QTimer::singleShot(0, [&] {
            const bool active =
                QTest::qWaitFor([&] { return QApplication::activeWindow() == WidgetOf(&dialog); });
            QWidget* focus = QApplication::focusWidget();
            // A missing focus is sorted out before the comparisons, so it can't match a control
            // that was not created. "not shown" equals no row's value and fails the test.
            seen = !active                      ? "not shown"
                   : focus == nullptr           ? "no control"
                   : focus == WidgetOf(&edit)   ? "edit"
                   : focus == WidgetOf(&button) ? "button"
                                                : "no control";
            QTest::keyClicks(focus ? focus : WidgetOf(&dialog), QStringLiteral("Z"));
            // Without an edit box the cast gives null and the text stays empty, as the button's
            // row expects.
            if (auto* box = qobject_cast<QLineEdit*>(WidgetOf(&edit)))
                text = box->text();
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        QCOMPARE(seen, focused);
        QCOMPARE(text, textAfterTyping);
    }

    // Controls A (edit), B (button) and C (button), in that order; B is never a tab stop.
    void tabWalksTheTabStopsAndEnterClicksTheFocusedButton_data() {
        QTest::addColumn<bool>("tabStops");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focused");
        // Zero means that no command may arrive.
        QTest::addColumn<UINT>("command");
        QTest::newRow("Tab skips B") << true << "tab"
                                     << "C" << 0u;
        QTest::newRow("Tab wraps round") << true << "tab tab"
                                         << "A" << 0u;
        // Going back from A passes the start of the order and lands on C, the last tab stop.
        QTest::newRow("Shift+Tab wraps back") << true << "backtab"
                                              << "C" << 0u;
        QTest::newRow("Shift+Tab twice") << true << "backtab backtab"
                                         << "A" << 0u;
        QTest::newRow("Enter on a button clicks it") << true << "tab enter"
                                                     << "C" << 3u;
        // 9 is the default ID set in onInit. No control has it, so it can only come from the
        // dialog's default handling.
        QTest::newRow("Enter in the edit box: default") << true << "enter"
                                                        << "A" << 9u;
        QTest::newRow("space on a button clicks it") << true << "tab space"
                                                     << "C" << 3u;
        QTest::newRow("space held presses, clicks nothing yet") << true << "tab spacedown"
                                                                << "C" << 0u;
        QTest::newRow("no tab stops: the focus stays") << false << "tab"
                                                       << "A" << 0u;
        QTest::newRow("no tab stops: Shift+Tab too") << false << "backtab"
                                                     << "A" << 0u;
    }
    void tabWalksTheTabStopsAndEnterClicksTheFocusedButton() {
        QFETCH(bool, tabStops);
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        QFETCH(UINT, command);
        auto owner = ShownOwner();
        QVERIFY(owner);
        RecordingDialog dialog(kTestDialog, owner.get());
        CEdit a;
        CButton b;
        CButton c;
        // Given to A and C alone. Without it no control is a tab stop.
        const DWORD stop = tabStops ? WS_TABSTOP : 0;
        dialog.onInit = [&](RecordingDialog& self) {
            a.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | stop, RECT{10, 10, 90, 31}, &self, 1);
            b.Create("B", WS_CHILD | WS_VISIBLE, RECT{10, 40, 80, 60}, &self, 2);
            c.Create("C", WS_CHILD | WS_VISIBLE | stop, RECT{10, 70, 80, 90}, &self, 3);
            self.SetDefID(9);
        };
        QString seen;
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            // Commands sent while the dialog was opening are cleared once A has the focus, so only
            // those caused by the keys are compared.
            QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == WidgetOf(&a); }));
            dialog.commands.clear();
            for (const QString& key : keys.split(' ')) {
                // Looked up for each key, since the key before may have moved the focus.
                QWidget* target = QApplication::focusWidget();
                if (key == "tab")
                    QTest::keyClick(target, Qt::Key_Tab);
                else if (key == "backtab")
                    QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
                else if (key == "space")
                    QTest::keyClick(target, Qt::Key_Space);
                else if (key == "spacedown")
                    QTest::keyPress(target, Qt::Key_Space);
                else
                    QTest::keyClick(target, Qt::Key_Return);
            }
            // Read while the dialog is still open and, in the "spacedown" row, while the key is
            // still held.
            pressed = (c.GetItemState() & ODS_SELECTED) != 0;
            QWidget* focus = QApplication::focusWidget();
            seen = focus == WidgetOf(&a)   ? "A"
                   : focus == WidgetOf(&b) ? "B"
                   : focus == WidgetOf(&c) ? "C"
                                           : "elsewhere";
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        QCOMPARE(seen, focused);
        const std::vector<UINT> expected =
            command ? std::vector<UINT>{command} : std::vector<UINT>{};
        // The whole list is compared, so a command sent twice fails as well.
        QCOMPARE(dialog.commands, expected);
        QCOMPARE(pressed, keys.endsWith("spacedown"));
    }

    void runTimeClassNamesTheClassAndItsBases() {
        CNamedDialog dialog;
        // Going through a base reference shows that the lookup follows the object's real class.
        const CCmdTarget& target = dialog;
        QCOMPARE(target.GetRuntimeClass()->m_lpszClassName, "CNamedDialog");
        QCOMPARE(target.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CDialog));
        QVERIFY(target.IsKindOf(RUNTIME_CLASS(CWnd)));
        QVERIFY(target.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
        QVERIFY(!target.IsKindOf(RUNTIME_CLASS(CButton)));
        // Never created as a window: the class information needs only the object.
        CButton button;
        QCOMPARE(button.GetRuntimeClass()->m_lpszClassName, "CButton");
    }

    void missingTemplateGivesMinusOne() {
        RecordingDialog dialog(999);
        // Without a template for 999, DoModal fails before OnInitDialog runs, so no caption is
        // recorded.
        QCOMPARE(dialog.DoModal(), INT_PTR(-1));
        QVERIFY(dialog.caption.isEmpty());
    }

    void messageBoxKeepsTheOwnersTimersFiring_data() {
        QTest::addColumn<UINT>("type");
        QTest::addColumn<bool>("framework");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("information")
            << MB_ICONINFORMATION << false << "过关" << int(QMessageBox::Information);
        QTest::newRow("stop") << MB_ICONHAND << false << "超时" << int(QMessageBox::Critical);
        // AfxMessageBox is given no caption: the name passed to CWinApp is expected, with a
        // warning icon although the type is plain MB_OK.
        QTest::newRow("framework's box") << MB_OK << true << "MyOrba" << int(QMessageBox::Warning);
    }
    void messageBoxKeepsTheOwnersTimersFiring() {
        QFETCH(UINT, type);
        QFETCH(bool, framework);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        CWinApp app("MyOrba");
        auto owner = ShownOwner();
        QVERIFY(owner);
        app.m_pMainWnd = owner.get();
        QString shownCaption;
        int shownIcon = -1;
        QStringList buttons;
        // Starts as true, so the check fails unless a button was really looked at.
        bool buttonIcon = true;
        owner->onTimer = [&](UINT_PTR) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The first two ticks are let pass to show that the timer goes on firing under the
            // box; a tick without a box is ignored too.
            if (owner->ticks.size() < 3 || !box)
                return;
            shownCaption = box->windowTitle();
            shownIcon = int(box->icon());
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                buttonIcon = !button->icon().isNull();
            }
            box->accept();
        };
        owner->SetTimer(5, 20);
        const std::string text = caption.toStdString();
        const int answer = framework ? AfxMessageBox("Create Form Defeat!", type)
                                     : ::MessageBox(owner.get(), "文字", text.c_str(), type);
        QCOMPARE(answer, IDOK);
        QVERIFY(owner->ticks.size() >= 3);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
        QVERIFY2(!buttonIcon, "the box's button carries an icon");
    }

    // Qt's own texts, as the name box's context menu shows them, follow the Chinese interface.
    void qtsOwnTextsAreChinese() {
        // Must come before the menu is made, as its texts are translated at that moment.
        QVERIFY(InstallChineseQtTexts());
        auto owner = ShownOwner();
        QVERIFY(owner);
        CEdit edit;
        QVERIFY(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{75, 28, 155, 49}, owner.get(), 1));
        // The caller owns the menu that Qt creates here.
        const std::unique_ptr<QMenu> menu(
            qobject_cast<QLineEdit*>(WidgetOf(&edit))->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section('\t', 0, 0);
        QCOMPARE(texts, (QStringList{"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                     "删除", "全选"}));
    }

    void editBoxTakesOnlyTextThatFits_data() {
        QTest::addColumn<DWORD>("style");
        QTest::addColumn<bool>("takesAll");
        QTest::newRow("fixed width") << DWORD(WS_BORDER) << false;
        QTest::newRow("scrolling") << DWORD(WS_BORDER | ES_AUTOHSCROLL) << true;
    }
    void editBoxTakesOnlyTextThatFits() {
        QFETCH(DWORD, style);
        QFETCH(bool, takesAll);
        auto owner = ShownOwner();
        QVERIFY(owner);
        CEdit edit;
        QVERIFY(edit.Create(WS_CHILD | WS_VISIBLE | style, RECT{75, 28, 155, 49}, owner.get(), 1));
        edit.SetWindowText("");
        // Forty wide letters are far more than a box 80 pixels wide can show.
        const QString typed(40, QLatin1Char('W'));
        QTest::keyClicks(WidgetOf(&edit), typed);
        const QString text = QString::fromStdString(edit.GetWindowTextString());
        if (takesAll) {
            QCOMPARE(text, typed);
            return;
        }
        const QFontMetrics metrics(WidgetOf(&edit)->font());
        QVERIFY(!text.isEmpty());
        QVERIFY(text.size() < typed.size());
        // The box is 155 - 75 = 80 wide and loses a pixel to the border on each side, which leaves
        // 78.
        QVERIFY(metrics.horizontalAdvance(text) <= 80 - 2);
        // One more W must pass 72, so the box didn't stop early; the 6 pixels leave room for inner
        // margins.
        QVERIFY(metrics.horizontalAdvance(text + QLatin1Char('W')) > 80 - 2 - 6);
        QCOMPARE(WidgetOf(&edit)->font().family(), SystemQFont().family());
    }

    void editBoxKeepsItsWidthLimitAfterSettingText_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("typeMore");
        for (const bool typeMore : {true, false}) {
            const char* key = typeMore ? "type" : "backspace";
            QTest::newRow(qPrintable(QString("short, %1").arg(key))) << "ab" << typeMore;
            // A marker, not text: the test replaces it with a run measured in the box itself.
            QTest::newRow(qPrintable(QString("exact fit, %1").arg(key))) << "fit" << typeMore;
            // Wider than typing would allow, as only a program can set it.
            QTest::newRow(qPrintable(QString("too wide, %1").arg(key)))
                << QString(20, QLatin1Char('W')) << typeMore;
        }
    }
    void editBoxKeepsItsWidthLimitAfterSettingText() {
        QFETCH(QString, start);
        QFETCH(bool, typeMore);
        auto owner = ShownOwner();
        QVERIFY(owner);
        CEdit edit;
        QVERIFY(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{75, 28, 155, 49}, owner.get(), 1));
        if (start == "fit") {
            // The longest run of W that typing lets in fits exactly.
            QTest::keyClicks(WidgetOf(&edit), QString(40, QLatin1Char('W')));
            start = QString::fromStdString(edit.GetWindowTextString());
        }
        edit.SetWindowText(start.toStdString().c_str());
        // Setting the text must not cut it, even where it is too wide.
        QCOMPARE(QString::fromStdString(edit.GetWindowTextString()), start);
        // With the cursor at the end, typing appends and Backspace takes the last letter.
        QTest::keyClick(WidgetOf(&edit), Qt::Key_End);
        if (typeMore)
            QTest::keyClicks(WidgetOf(&edit), QStringLiteral("WWWW"));
        else
            QTest::keyClick(WidgetOf(&edit), Qt::Key_Backspace);
        const QString text = QString::fromStdString(edit.GetWindowTextString());
        const QFontMetrics metrics(WidgetOf(&edit)->font());
        const bool fits = metrics.horizontalAdvance(text) <= 80 - 2;
        // A text that was set too wide may stay so, but it must not grow.
        QVERIFY2(fits || text.size() <= start.size(), qPrintable(text));
        // Backspace works even in a text over the limit, which is the way to shorten it.
        if (!typeMore)
            QCOMPARE(text, start.chopped(1));
        else
            QVERIFY(text.startsWith(start) && text.size() <= start.size() + 4);
    }

    void ownerDrawnButtonGetsItsState_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<UINT>("state");
        QTest::newRow("at rest") << "none" << 0u;
        // Hovering adds no state of its own, so the value is the same as at rest.
        QTest::newRow("hovered") << "hover" << 0u;
        // One press gives two flags, as the click also moves the focus to the button.
        QTest::newRow("pressed, which focuses") << "press" << (ODS_SELECTED | ODS_FOCUS);
        QTest::newRow("focused") << "focus" << ODS_FOCUS;
        QTest::newRow("disabled") << "disable" << ODS_DISABLED;
        QTest::newRow("default") << "default" << ODS_DEFAULT;
    }
    void ownerDrawnButtonGetsItsState() {
        QFETCH(QString, action);
        QFETCH(UINT, state);
        auto owner = ShownOwner();
        QVERIFY(owner);
        WidgetOf(owner.get())->activateWindow();
        // A control has the keyboard focus only in an active window, so ODS_FOCUS depends on this.
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(owner.get())));
        OwnerButton button;
        const DWORD style = WS_CHILD | WS_VISIBLE | (action == "default" ? BS_DEFPUSHBUTTON : 0);
        QVERIFY(button.Create("暂 停", style, RECT{10, 10, 80, 30}, owner.get(), 2));
        // The first drawing must be over, so that the button is painted before its state is
        // changed.
        QTRY_VERIFY(button.draws > 0);
        if (action == "press")
            QTest::mousePress(WidgetOf(&button), Qt::LeftButton, {}, QPoint(3, 3));
        else if (action == "focus")
            button.SetFocus();
        else if (action == "disable")
            button.EnableWindow(FALSE);
        else if (action == "hover")
            QTest::mouseMove(WidgetOf(&button), QPoint(5, 5));
        // The redraw comes through the event loop, so the state is polled and not read at once.
        QTRY_COMPARE(button.lastState, state);
        // 80 - 10 = 70 and 30 - 10 = 20, counted from the button's own corner.
        QCOMPARE(button.lastRect, (RECT{0, 0, 70, 20}));
        // (69, 19) is the last pixel of 70 × 20, so the fill reached the far corner.
        QCOMPARE(ClientImageOf(button).pixel(69, 19), qRgb(255, 0, 0));
        // A button left alone stays painted: it does not keep asking for paints.
        const int settled = button.draws;
        QTest::qWait(500);
        // Up to two late redraws in the half second are accepted; a button that kept asking would
        // go far beyond that.
        QVERIFY2(button.draws - settled <= 2, qPrintable(QString::number(button.draws - settled)));
        // Released only after the checks, since the pressed state lasts no longer than the button
        // is held.
        if (action == "press")
            QTest::mouseRelease(WidgetOf(&button), Qt::LeftButton, {}, QPoint(3, 3));
    }
};

QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
