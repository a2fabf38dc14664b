// Message boxes under a real window manager (openbox on an X server of its own): a box over a
// minimised owner sets the owner's urgency hint, which goes when the owner is restored, and the
// box is transient for its owner and offers only move and close.

#include "test_wnd.h"
#include "tests/support/x_desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kWait = 30000;

QString Property(WId window, const char* name) {
    return QString::fromUtf8(RunTool("xprop", {"-id", QString::number(window), "-notype", name}))
        .trimmed();
}

bool Urgent(WId window) {
    return Property(window, "WM_HINTS").contains("urgency hint bit is set");
}

bool Iconic(WId window) {
    return Property(window, "WM_STATE").contains("Iconic");
}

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
        const WId ownerId = owner.widget()->winId();
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(ownerId), kWait);
        owner.ShowWindow(SW_MINIMIZE);
        QTRY_VERIFY_WITH_TIMEOUT(Iconic(ownerId) && owner.widget()->isMinimized(), kWait);
        QVERIFY(!Urgent(ownerId));
        bool urgentWhileOpen = false;
        bool transient = false;
        QString motif;
        bool clearedOnRestore = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            QVERIFY(
                QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()); }, kWait));
            urgentWhileOpen = QTest::qWaitFor([&] { return Urgent(ownerId); }, kWait);
            const WId boxId = box->winId();
            transient =
                Property(boxId, "WM_TRANSIENT_FOR").contains(QString("0x%1").arg(ownerId, 0, 16));
            motif = Property(boxId, "_MOTIF_WM_HINTS").section(" = ", 1).section(", ", 0, 2);
            owner.ShowWindow(SW_RESTORE);
            clearedOnRestore = QTest::qWaitFor([&] { return !Urgent(ownerId); }, kWait);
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
