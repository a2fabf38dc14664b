// The About box on the offscreen platform: the whole picture, the keys that close it, and its
// place over the owner.

#include "dialog_fixture.h"
#include "dialogs/about.h"
#include "platform/gdi/gdi_qt.h"
#include "platform/wnd/wnd_qt.h"
#include "res/resource.h"

#include <QTest>

// Checks the box through the real modal loop. DoModal returns only once the dialog has closed, so
// each test first arms a WhenOpen, whose action runs inside that loop and stores what it saw in
// locals, and the assertions on those follow afterwards. The owner window and the application
// object are shared by all the tests.
class AboutTest : public QObject {
    Q_OBJECT

private:
    OwnerWnd m_owner;
    CWinApp m_app{"MyOrba"};

private slots:
    void initTestCase() {
        QVERIFY(m_owner.Create());
        // Off the origin, the owner's centre is about (449, 349), so a dialog left at (0, 0) would
        // fail the centring check.
        WidgetOf(&m_owner)->move(150, 100);
        m_owner.ShowWindow(SW_SHOW);
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&m_owner)));
        m_app.m_pMainWnd = &m_owner;
    }
    void cleanupTestCase() {
        // Cleared before the window goes, so the application never points at a destroyed main
        // window.
        m_app.m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
    }

    void theClientShowsTheWholePictureCentredOverTheOwner() {
        CBitmap picture;
        QVERIFY(picture.LoadBitmap(IDB_ABOUT));
        // Screen() returns RGB32 too; images of different formats never compare equal.
        const QImage expected = BitmapImage(picture)->convertToFormat(QImage::Format_RGB32);
        QCOMPARE(expected.size(), QSize(510, 421));
        QImage screen;
        QPoint offCentre;
        COrbaAbout about;
        WhenOpen when([&](CDialog& dialog) {
            screen = Screen(dialog);
            offCentre =
                WidgetOf(&dialog)->geometry().center() - WidgetOf(&m_owner)->geometry().center();
        });
        about.DoModal();
        QVERIFY(when.Ran());
        QCOMPARE(screen.size(), expected.size());
        QVERIFY(screen == expected);
        // Leaves one pixel of rounding per axis: 500 - 421 is odd, so the vertical margins cannot
        // be equal.
        QVERIFY2(offCentre.manhattanLength() <= 2, "not centred over the owner");
        QCOMPARE(about.GetRuntimeClass()->m_lpszClassName, "COrbaAbout");
        QVERIFY(about.IsKindOf(RUNTIME_CLASS(CDialog)));
    }

    // Covering the box and uncovering it paints the picture again from a fresh bitmap.
    void aRepaintDrawsThePictureAgain() {
        QImage before, after;
        COrbaAbout about;
        WhenOpen when([&](CDialog& dialog) {
            before = Screen(dialog);
            CClientDC dc(&dialog);
            RECT all{0, 0, 510, 421};
            CBrush black(RGB(0, 0, 0));
            dc.FillRect(&all, &black);
            dialog.Invalidate();
            dialog.UpdateWindow();
            after = Screen(dialog);
        });
        about.DoModal();
        QVERIFY(when.Ran());
        // Two null images compare equal, so an empty grab must be ruled out first.
        QVERIFY(!before.isNull());
        QVERIFY(after == before);
    }

    void enterAndEscClose_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<INT_PTR>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << INT_PTR(IDOK);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << INT_PTR(IDCANCEL);
    }
    void enterAndEscClose() {
        QFETCH(int, key);
        QFETCH(INT_PTR, result);
        COrbaAbout about;
        // If Enter did nothing, WhenOpen would cancel the dialog and DoModal would return
        // IDCANCEL, failing the row instead of hanging.
        WhenOpen when([&](CDialog& dialog) { QTest::keyClick(WidgetOf(&dialog), Qt::Key(key)); });
        QCOMPARE(about.DoModal(), result);
        QVERIFY(when.Ran());
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
