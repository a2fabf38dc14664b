// Message boxes under a real window manager (openbox on an X server of its own): a box over a
// minimised owner sets the owner's urgency hint, which goes when the owner is restored, and the
// box is transient for its owner and offers only move and close.

#include "platform/wnd/wnd_qt.h"
#include "test_wnd.h"
#include "tests/support/x_desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kWait = 30000;

} // namespace

class ModalWmE2E : public QObject {
    Q_OBJECT

public:
    explicit ModalWmE2E(XDesktop& desktop) : m_desktop(desktop) {}

private:
    XDesktop& m_desktop;

private slots:
    void initTestCase() {
        QVERIFY(m_desktop.StartWindowManager({"openbox", "--sm-disable"}, {}, kWait));
    }
    void cleanupTestCase() { m_desktop.StopWindowManager(); }

    void aBoxOverAMinimisedOwnerAsksForThePlayerUntilTheOwnerIsBack() {
        TestWnd owner;
        QVERIFY(owner.Create(400, 300, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
        owner.ShowWindow(SW_SHOW);
        const QString ownerId = QString::number(WidgetOf(&owner)->winId());
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(ownerId), kWait);
        owner.ShowWindow(SW_MINIMIZE);
        QTRY_VERIFY_WITH_TIMEOUT(WmState(ownerId) == "Iconic" && WidgetOf(&owner)->isMinimized(),
                                 kWait);
        QVERIFY(!IsUrgent(ownerId));
        bool urgentWhileOpen = false;
        bool transient = false;
        QString motif;
        bool clearedOnRestore = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            QVERIFY(
                QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()); }, kWait));
            urgentWhileOpen = QTest::qWaitFor([&] { return IsUrgent(ownerId); }, kWait);
            const QString boxId = QString::number(box->winId());
            transient = TransientFor(boxId) == ownerId;
            motif = MotifHints(boxId);
            owner.ShowWindow(SW_RESTORE);
            clearedOnRestore = QTest::qWaitFor([&] { return !IsUrgent(ownerId); }, kWait);
            static_cast<QMessageBox*>(box)->accept();
        });
        ::MessageBox(&owner, "文字", "超时", MB_ICONHAND);
        QVERIFY(urgentWhileOpen);
        QVERIFY(transient);
        QCOMPARE(motif, QString("0x3, 0x24, 0x1a"));
        QVERIFY(clearedOnRestore);
        owner.DestroyWindow();
    }
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<ModalWmE2E>(argc, argv, "1024x768x24");
}

#include "modal_wm_e2e_test.moc"
