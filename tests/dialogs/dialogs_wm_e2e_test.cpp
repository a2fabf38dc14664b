// The game's dialogs and boxes under a real window manager (openbox on an X server of its own):
// what they offer the player as the manager reads their hints, where they open over the game's
// frame, the urgency of a game minimised under a box, and the keyboard in the name entry.

#include "tests/support/file_text.h"
#include "tests/support/x_desktop.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 30000;
const QSize kMainSize(774, 544);
const QSize kAboutSize(510, 421);
const QSize kSortSize(241, 285);
const QSize kBoxSize(261, 84);
// Motif hints as "flags, functions, decorations": moving, closing and minimising with a
// minimise button for the game; moving and closing only for its dialogs and boxes.
const QString kMainMotif = "0x3, 0x2c, 0x3a";
const QString kModalMotif = "0x3, 0x24, 0x1a";

// The actions the window manager allows the window, without their _NET_WM_ACTION_ prefix.
QStringList AllowedActions(const QString& window) {
    return AtomsOf(window, "_NET_WM_ALLOWED_ACTIONS").replaceInStrings("_NET_WM_ACTION_", "");
}

// The game's viewable window of that client size, or "" while there is none.
QString WindowOfSize(QSize size) {
    return ViewableWindowOfSize("Vellora", size);
}

QString WaitForWindow(QSize size) {
    return AwaitViewableWindowOfSize("Vellora", size, kWait);
}

// Opens a dialog with a top-bar button of the game: the pointer comes in from the board, as a
// player's would, and clicks again while no dialog of that size shows; the dialog's window, ""
// when none opened.
QString OpenWithButton(const QString& game, QPoint button, QSize size) {
    QString id;
    const bool opened = QTest::qWaitFor(
        [&] {
            Xdotool({"mousemove", "--window", game, "300", "300"});
            Xdotool({"mousemove", "--window", game, QString::number(button.x()),
                     QString::number(button.y()), "click", "1"});
            return QTest::qWaitFor([&] { return !(id = WindowOfSize(size)).isEmpty(); }, 3000);
        },
        kWait);
    return opened ? id : QString();
}

} // namespace

class DialogsWmE2E : public QObject {
    Q_OBJECT

public:
    explicit DialogsWmE2E(XDesktop& desktop) : m_desktop(desktop) {}

private:
    XDesktop& m_desktop;
    QProcess m_game;
    QTemporaryDir m_home;
    QString m_main;

    QString StoreText() const {
        return QString::fromUtf8(FileText(m_home.filePath("Orba_2004/MyOrba.conf")));
    }

    // Where the modal's frame sits against the game's: the offset of its centre.
    QPoint OffCentre(const QString& modal) const {
        return OuterFrame(modal).center() - OuterFrame(m_main).center();
    }

    void CheckOnlyMoveAndClose(const QString& modal) {
        QCOMPARE(TransientFor(modal), m_main);
        QCOMPARE(MotifHints(modal), kModalMotif);
        // The manager computes the allowed actions from the hints; openbox still offers
        // minimise and full screen to every normal or dialog window, whatever its hints.
        QTRY_VERIFY_WITH_TIMEOUT(AllowedActions(modal).contains("CLOSE"), kWait);
        const QStringList actions = AllowedActions(modal);
        QVERIFY2(!actions.contains("RESIZE") && !actions.contains("MAXIMIZE_HORZ") &&
                     !actions.contains("MAXIMIZE_VERT"),
                 qPrintable(actions.join(' ')));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(m_desktop.StartWindowManager({"openbox", "--sm-disable"}, {}, kWait));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_home.path());
        m_game.setProcessEnvironment(env);
        StartChild(m_game, MYORBA, {});
        QVERIFY(m_game.waitForStarted());
        m_main = WaitForWindow(kMainSize);
        QVERIFY(!m_main.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!WindowProperty(m_main, "_NET_FRAME_EXTENTS").isNull(), kWait);
    }
    void cleanupTestCase() {
        StopChild(m_game);
        m_desktop.StopWindowManager();
    }

    void theGameOffersMinimiseButNoMaximise() {
        QCOMPARE(MotifHints(m_main), kMainMotif);
        const QStringList actions = AllowedActions(m_main);
        QVERIFY2(actions.contains("MINIMIZE") && !actions.contains("RESIZE") &&
                     !actions.contains("MAXIMIZE_HORZ") && !actions.contains("MAXIMIZE_VERT"),
                 qPrintable(actions.join(' ')));
    }

    void dialogsOfferOnlyMoveAndCloseCentredOverTheGame_data() {
        QTest::addColumn<QPoint>("button");
        QTest::addColumn<QSize>("size");
        QTest::newRow("About") << QPoint(730, 20) << kAboutSize;
        QTest::newRow("leaderboard") << QPoint(655, 20) << kSortSize;
    }
    void dialogsOfferOnlyMoveAndCloseCentredOverTheGame() {
        QFETCH(QPoint, button);
        QFETCH(QSize, size);
        const QString dialog = OpenWithButton(m_main, button, size);
        QVERIFY(!dialog.isEmpty());
        CheckOnlyMoveAndClose(dialog);
        if (QTest::currentTestFailed())
            return;
        // The frame is reported once the manager has framed the dialog; by then it sits
        // centred over the game's frame, within a pixel of rounding each way.
        QTRY_VERIFY2_WITH_TIMEOUT(
            OffCentre(dialog).manhattanLength() <= 2,
            qPrintable(
                QString("off by (%1, %2)").arg(OffCentre(dialog).x()).arg(OffCentre(dialog).y())),
            kWait);
        QVERIFY(Xdotool({"windowactivate", "--sync", dialog, "key", "Escape"}));
        QTRY_VERIFY_WITH_TIMEOUT(WindowOfSize(size).isEmpty(), kWait);
    }

    // Openbox offers minimise on a dialog whatever its hints, and minimises the game with it;
    // the dialog comes back at once, and the game with it.
    void aMinimisedDialogComesBackWithTheGame() {
        const QString dialog = OpenWithButton(m_main, QPoint(655, 20), kSortSize);
        QVERIFY(!dialog.isEmpty());
        QVERIFY(Xdotool({"windowminimize", dialog}));
        QTRY_VERIFY_WITH_TIMEOUT(
            WmState(m_main) == "Normal" && IsViewable(m_main) && IsViewable(dialog), kWait);
        QVERIFY(Xdotool({"windowactivate", "--sync", dialog, "key", "Escape"}));
        QTRY_VERIFY_WITH_TIMEOUT(WindowOfSize(kSortSize).isEmpty(), kWait);
    }

    // Hints take 400 of the clock's 10000 units each; 24 leave it a few seconds, which run out
    // while the game is minimised. The time-out's box then shows and the game asks for the
    // player until the box and the name entry after it are done; the name typed and confirmed
    // with Enter is saved.
    void aBoxOverTheMinimisedGameAsksForThePlayer() {
        QVERIFY(Xdotool({"windowactivate", "--sync", m_main}));
        for (int hint = 0; hint < 24; ++hint)
            QVERIFY(Xdotool({"key", "t"}));
        QVERIFY(Xdotool({"windowminimize", "--sync", m_main}));
        QVERIFY2(WindowOfSize(kBoxSize).isEmpty(),
                 "the clock ran out before the game was minimised");
        const QString box = WaitForWindow(kBoxSize);
        QVERIFY(!box.isEmpty());
        QCOMPARE(WmState(m_main), QString("Iconic"));
        QTRY_VERIFY_WITH_TIMEOUT(IsUrgent(m_main), kWait);
        CheckOnlyMoveAndClose(box);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Xdotool({"windowactivate", "--sync", box, "key", "Return"}));
        const QString entry = WaitForWindow(kSortSize);
        QVERIFY(!entry.isEmpty());
        QVERIFY(IsUrgent(m_main));
        QVERIFY(Xdotool({"windowactivate", "--sync", entry}));
        QVERIFY(Xdotool({"type", "--delay", "60", "Wu"}));
        QVERIFY(Xdotool({"key", "Return"}));
        QTRY_VERIFY_WITH_TIMEOUT(StoreText().contains("HeroName1=Wu\n"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!IsUrgent(m_main), kWait);
    }
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<DialogsWmE2E>(argc, argv, "1024x768x24");
}

#include "dialogs_wm_e2e_test.moc"
