// The leaderboard on the offscreen platform over a temporary configuration home: the view,
// the name entry at its rank, what saves and what does not, and the face's pixels.

#include "dialog_fixture.h"
#include "dialogs/sort.h"
#include "dialogs/typed_entry.h"
#include "game/orba_game.h"
#include "platform/gdi/gdi_qt.h"
#include "platform/shell/system.h"
#include "platform/wnd/wnd_qt.h"
#include "res/resource.h"
#include "store/hero_store.h"
#include "tests/support/colours.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Colours the face must show, given as RGB so that they compare directly with what PixelAt
// returns. kBlue serves twice, for the name column's header and for the band under the table.
constexpr COLORREF kHighlight = RGB(154, 198, 231);
constexpr COLORREF kRule = RGB(195, 207, 217);
constexpr COLORREF kBottomLine = RGB(51, 102, 153);
constexpr COLORREF kHeaderLight = RGB(219, 234, 245);
constexpr COLORREF kBlue = RGB(160, 198, 229);

// A table with a distinct score at every rank, its tenth 2000.
const char* const kFullTable = "Zhao:5000 Qian:4000 Sun:4000 Li:3000 Zhou:2500 Wu:2400 "
                               "Zheng:2300 Wang:2200 Feng:2100 Chen:2000";

// Row 0 is the header and row r belongs to rank r, at 22 pixels a row. Row 1 is {75, 27, 155, 49}:
// y 27 is the rule above it and y 49 is already the rule of row 2.
RECT NameCell(int row) {
    return {75, 5 + 22 * row, 155, 27 + 22 * row};
}
// Shares the rows of NameCell and starts at x 155, the name cell's exclusive right edge, so no
// pixel is counted in both columns.
RECT ScoreCell(int row) {
    return {155, 5 + 22 * row, 235, 27 + 22 * row};
}

// One rank of a table. The rank itself is not stored: it is the position in the vector plus one.
struct Entry {
    std::string name;
    int point = 0;
};

// The cast is to a reference, so a dialog of another type throws std::bad_cast instead of handing
// the test a null.
CSort& SortOf(CDialog& dialog) {
    return dynamic_cast<CSort&>(dialog);
}

// Null when there is no line edit behind m_editName, as in the view, so a test that runs in both
// modes has to check the result.
QLineEdit* NameBox(CSort& sort) {
    return qobject_cast<QLineEdit*>(WidgetOf(&sort.m_editName));
}

// Clears with key presses, as a player would. QLineEdit::setText() would skip the key handling and
// send no textEdited signal, so it would not stand for typing.
void ClearBox(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Runs the button's whole handling before it returns. If saving opens a message box, that box's
// own event loop runs inside this call.
void ClickOK(CSort& sort) {
    QTest::mouseClick(WidgetOf(&sort.m_btnOK), Qt::LeftButton);
}

} // namespace

// OpenLeaderboardDialog returns only when its dialog has closed, so each test first sets up a
// WhenOpen handler, which acts on the open dialog and copies what it sees into locals. The checks
// follow after the call, because a failing QCOMPARE inside the handler would leave just the
// handler. The application, the owner window and the configuration home are shared by all tests;
// the store file is removed before each one.
class SortTest : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: the directory is deleted after the application and the
    // owner window are gone.
    QTemporaryDir m_home;
    CWinApp m_app{"MyOrba"};
    OwnerWnd m_owner;
    // The computer's name as GetComputerNameA reports it, filled in by initTestCase. It is the
    // expected name at ranks nobody has taken, so Parse must not run earlier.
    std::string m_pc;

    std::string StoreFile() const { return m_app.Profile().FilePath(); }
    // A missing file reads as an empty string, because the iterator of a stream that failed to
    // open is at its end at once. A test that must tell a missing file from an empty one has to
    // open it itself.
    std::string FileBytes() const {
        std::ifstream in(StoreFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // "name:score …" from rank 1; "PC" stands for the computer's name.
    std::vector<Entry> Parse(const QString& table) const {
        // Tokens are split at white space, so a name in a table cannot contain a space. An empty
        // name can be written: ":500" has its colon at position 0 and gives "" with 500.
        std::vector<Entry> entries;
        std::istringstream tokens(table.toStdString());
        for (std::string token; tokens >> token;) {
            const auto colon = token.find(':');
            const std::string name = token.substr(0, colon);
            entries.push_back({name == "PC" ? m_pc : name, std::stoi(token.substr(colon + 1))});
        }
        // Fills the table up to HERO_RANKS with the computer's name at 0 points: "Ma:1" becomes Ma
        // with 1 followed by such entries, and an empty string gives nothing but them.
        entries.resize(HERO_RANKS, Entry{m_pc, 0});
        return entries;
    }
    void Store(const QString& table) {
        // An empty table leaves the file missing, as init() left it. Writing the filled-up entries
        // instead would test a store full of defaults, not an empty one.
        if (table.isEmpty())
            return;
        const std::vector<Entry> entries = Parse(table);
        // Writes the keys through the application's profile instead of the store's own functions,
        // so the tests also fix the key names the store has to read.
        for (int rank = 1; rank <= HERO_RANKS; ++rank) {
            const std::string n = std::to_string(rank);
            m_app.WriteProfileString("MyOrba", ("HeroName" + n).c_str(),
                                     entries[rank - 1].name.c_str());
            m_app.WriteProfileInt("MyOrba", ("HeroPoint" + n).c_str(), entries[rank - 1].point);
        }
    }
    // Reads back through the store's functions. The fallback "(missing)" differs from the
    // computer's name, so a rank whose name was never written cannot pass for one that was.
    std::vector<Entry> Stored() const {
        std::vector<Entry> entries;
        for (int rank = 1; rank <= HERO_RANKS; ++rank)
            entries.push_back({ReadHeroName(rank, "(missing)"), ReadHeroPoint(rank)});
        return entries;
    }
    // Tables are compared as one line of text, so that a failing QCOMPARE prints both of them in
    // full.
    static QString Text(const std::vector<Entry>& entries) {
        QStringList parts;
        for (const Entry& e : entries)
            parts << QString::fromStdString(e.name) + ':' + QString::number(e.point);
        return parts.join(' ');
    }

    // Where the screen's row differs from the entry; empty when it shows exactly that.
    static QString RowMismatch(const QImage& screen, int row, const Entry& entry) {
        // Compares the set of pixels in the text colour with those of the expected text drawn into
        // the same cell. Rules and backgrounds have other colours and do not count, but a stray
        // text pixel does.
        QString out;
        if (PixelsOf(screen, NameCell(row), kLeaderboardText) !=
            TextInCell(entry.name, NameCell(row), kLeaderboardText))
            out += QString(" name of row %1").arg(row);
        if (PixelsOf(screen, ScoreCell(row), kLeaderboardText) !=
            TextInCell(std::to_string(entry.point), ScoreCell(row), kLeaderboardText))
            out += QString(" score of row %1").arg(row);
        return out;
    }
    // Collects the mismatches of all rows instead of stopping at the first, so one failure names
    // every wrong row. Screen rows count from 1, the vector from 0.
    static QString RowsMismatch(const QImage& screen, const std::vector<Entry>& rows) {
        QString out;
        for (int row = 1; row <= static_cast<int>(rows.size()); ++row)
            out += RowMismatch(screen, row, rows[row - 1]);
        return out;
    }

    // The view's screen, opened as the leaderboard button opens it.
    QImage ViewScreen() {
        // The picture has to be taken in the handler, while the dialog is still on the screen.
        QImage screen;
        WhenOpen when([&](CDialog& dialog) { screen = Screen(dialog); });
        OpenLeaderboardDialog(0, SORT_VIEW);
        return screen;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        ::setenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit().constData(), 1);
        // The key follows the change of XDG_CONFIG_HOME, and no test has asked for the store's
        // path before that, so the tests work on the temporary home and not on the user's own
        // table.
        m_app.SetRegistryKey("Orba_2004");
        QVERIFY(m_owner.Create());
        m_owner.ShowWindow(SW_SHOW);
        // The owner has to be on the screen before a dialog opens: the centring test measures
        // against its geometry.
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&m_owner)));
        m_app.m_pMainWnd = &m_owner;
        // Sixteen bytes hold the 15 characters Win32 allows for a computer name and the
        // terminating null. The call takes the buffer's size through the same variable in which it
        // returns the length.
        char name[16];
        DWORD size = sizeof name;
        QVERIFY(GetComputerNameA(name, &size));
        m_pc = name;
        QVERIFY(!m_pc.empty());
    }
    // Qt Test runs this before each data row as well as each test function. A failing remove is
    // ignored, since the file is often missing; anything else a test puts beside the store it must
    // remove itself.
    void init() { std::remove(StoreFile().c_str()); }
    void cleanupTestCase() {
        // The pointer is cleared first, so the application never refers to a destroyed window.
        m_app.m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
    }

    void viewOnAnEmptyStoreShowsTenRowsOfTheComputersName() {
        // Starts as true, the wrong answer, so a handler that did not run cannot look like a
        // dialog without a name box.
        bool nameBox = true;
        QSize client;
        QPoint offCentre;
        QImage screen;
        WhenOpen when([&](CDialog& dialog) {
            nameBox = SortOf(dialog).m_editName.GetSafeHwnd() != nullptr;
            client = WidgetOf(&dialog)->size();
            offCentre =
                WidgetOf(&dialog)->geometry().center() - WidgetOf(&m_owner)->geometry().center();
            screen = Screen(dialog);
        });
        // The view has to ignore the score it is given: 777 would take rank 1 of an empty store,
        // yet every row must still show 0.
        OpenLeaderboardDialog(777, SORT_VIEW);
        QVERIFY(when.Ran());
        QVERIFY(!nameBox);
        QCOMPARE(client, QSize(241, 285));
        // QRect::center() rounds to whole pixels, so two correctly centred windows can differ by a
        // pixel in each direction.
        QVERIFY2(offCentre.manhattanLength() <= 2, "not centred over the main window");
        QCOMPARE(RowsMismatch(screen, Parse("")), QString());
        // Looking at the table must not create the store file.
        QVERIFY(!std::ifstream(StoreFile()).good());
    }

    void entryPlacesTheNewScoreAndSavesTheName_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("after");
        QTest::newRow("rank 1") << kFullTable << 6000 << 1
                                << "Ma:6000 Zhao:5000 Qian:4000 Sun:4000 Li:3000 Zhou:2500 "
                                   "Wu:2400 Zheng:2300 Wang:2200 Feng:2100";
        // 4000 is below Zhao's 5000 and equal to Qian's and Sun's 4000. The newcomer goes above
        // its equals, so it takes rank 2 and both of them move down.
        QTest::newRow("a tie goes to the newcomer")
            << kFullTable << 4000 << 2
            << "Zhao:5000 Ma:4000 Qian:4000 Sun:4000 Li:3000 Zhou:2500 Wu:2400 Zheng:2300 "
               "Wang:2200 Feng:2100";
        // One point more than the stored tenth is enough: 2001 takes rank 10 and Chen's 2000 drops
        // out.
        QTest::newRow("rank 10") << kFullTable << 2001 << 10
                                 << "Zhao:5000 Qian:4000 Sun:4000 Li:3000 Zhou:2500 Wu:2400 "
                                    "Zheng:2300 Wang:2200 Feng:2100 Ma:2001";
        // The other ranks are expected with the computer's name, not "(missing)", so saving one
        // entry has to write the names of the whole table.
        QTest::newRow("empty store") << "" << 1 << 1 << "Ma:1";
    }
    void entryPlacesTheNewScoreAndSavesTheName() {
        QFETCH(QString, stored);
        QFETCH(int, score);
        QFETCH(int, rank);
        QFETCH(QString, after);
        Store(stored);
        QRect box;
        QString boxText;
        QImage screen;
        WhenOpen when([&](CDialog& dialog) {
            CSort& sort = SortOf(dialog);
            QLineEdit* edit = NameBox(sort);
            if (!edit)
                return;
            // Geometry, text and picture are taken before typing, because they describe the box as
            // it opens and the click below closes the dialog.
            box = edit->geometry();
            boxText = edit->text();
            screen = Screen(dialog);
            ClearBox(edit);
            QTest::keyClicks(edit, "Ma");
            ClickOK(sort);
        });
        OpenLeaderboardDialog(score, SORT_ENTRY);
        QVERIFY(when.Ran());
        // The box starts one pixel below its row's rule. Rank 1 gives y 28 to 48, rank 10 gives y
        // 226 to 246, just above the bottom line at 247.
        QCOMPARE(box, QRect(75, 22 * rank + 6, 80, 21));
        QCOMPARE(boxText, QString::fromStdString(m_pc));
        // Stored entries above the new one keep their rows, the rest move one down; the
        // stored tenth is not shown.
        const std::vector<Entry> old = Parse(stored);
        QString mismatch;
        // With rank 2, Zhao stays in row 1, Qian (i = 2) is expected in row 3 and Feng (i = 9) in
        // row 10. The new row is left out, since the box covers its name cell.
        for (int i = 1; i <= 9; ++i)
            mismatch += RowMismatch(screen, i < rank ? i : i + 1, old[i - 1]);
        QCOMPARE(mismatch, QString());
        // An eleventh row would start at y 247 and put its text in the band, so the band must hold
        // no pixel of the table's text colour.
        QCOMPARE(PixelsOf(screen, {5, 248, 235, 285}, kLeaderboardText), Points{});
        QCOMPARE(PixelsOf(screen, ScoreCell(rank), kLeaderboardText),
                 TextInCell(std::to_string(score), ScoreCell(rank), kLeaderboardText));
        QCOMPARE(Text(Stored()), Text(Parse(after)));
    }

    void onlyConfirmingTheEntrySaves_data() {
        QTest::addColumn<int>("mode");
        // Besides real key codes, 0 stands for closing the window and -1 for clicking the button.
        QTest::addColumn<int>("key");
        QTest::newRow("entry, Esc") << SORT_ENTRY << int(Qt::Key_Escape);
        QTest::newRow("entry, close box") << SORT_ENTRY << 0;
        QTest::newRow("view, confirm button") << SORT_VIEW << -1;
        QTest::newRow("view, Enter") << SORT_VIEW << int(Qt::Key_Return);
    }
    void onlyConfirmingTheEntrySaves() {
        QFETCH(int, mode);
        QFETCH(int, key);
        Store(kFullTable);
        const std::string before = FileBytes();
        WhenOpen when([&](CDialog& dialog) {
            CSort& sort = SortOf(dialog);
            // Gives the entry a changed name that would be lost. The view has no name box and
            // skips this.
            if (QLineEdit* edit = NameBox(sort))
                QTest::keyClicks(edit, "x");
            if (key == -1)
                return ClickOK(sort);
            // close() returns a bool while the lambda's other returns are void; the cast keeps the
            // deduced return type the same.
            if (key == 0)
                return void(WidgetOf(&dialog)->close());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        // 6000 would take rank 1 of the full table, so a save in either mode would show up as
        // changed bytes.
        OpenLeaderboardDialog(6000, mode);
        QVERIFY(when.Ran());
        QCOMPARE(FileBytes(), before);
    }

    // An entry the file cannot take leaves the table as it was, tells the player why in a
    // message box with the 确定 button, and says so in one line on standard error, naming the
    // file and the reason.
    void anEntryTheFileCannotTakeIsToldAndSaysWhy_data() {
        QTest::addColumn<QString>("inTheWay"); // what stands where the store needs a file
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("file");  // the file the line names
        QTest::addColumn<QString>("cause"); // and its cause
        const QString unwritable = UnsavedEntryText(ProfileFailure::Cause::Unwritable);
        QTest::newRow("a directory as the new contents") << "directory" << unwritable << ".new"
                                                         << "Is a directory";
        QTest::newRow("another copy holding the lock")
            << "lock" << QString(UnsavedEntryText(ProfileFailure::Cause::Locked)) << ".flock"
            << "still locked by another process after 2 s";
        QTest::newRow("a FIFO as the store") << "fifo" << unwritable << ""
                                             << "Is a FIFO, not a regular file";
    }
    void anEntryTheFileCannotTakeIsToldAndSaysWhy() {
        QFETCH(QString, inTheWay);
        QFETCH(QString, told);
        QFETCH(QString, file);
        QFETCH(QString, cause);
        Store(kFullTable);
        const std::string before = FileBytes();
        int lock = -1;
        // The entry x inside keeps the directory from being empty, so a plain remove() cannot
        // clear it out of the way either.
        if (inTheWay == "directory")
            std::filesystem::create_directories(StoreFile() + ".new/x");
        if (inTheWay == "lock") {
            // flock() locks belong to the open file description, so this one blocks the store's
            // own attempt even though both are made by the same process.
            lock = ::open(m_app.Profile().LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
        }
        if (inTheWay == "fifo")
            QVERIFY(std::remove(StoreFile().c_str()) == 0 &&
                    ::mkfifo(StoreFile().c_str(), 0644) == 0);
        QTemporaryFile capture;
        QVERIFY(capture.open());
        // Text still buffered from earlier would otherwise end up in the capture. From dup2()
        // until the descriptor is restored there must be no QVERIFY or QCOMPARE, since a failing
        // one returns and would leave standard error redirected.
        std::fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        dup2(capture.handle(), STDERR_FILENO);
        QString text, caption;
        QStringList buttons;
        // The message box runs its loop inside ClickOK, so the handler below cannot reach it. This
        // timer keeps firing in that loop, finds the box and answers it.
        QTimer boxWatch;
        boxWatch.setInterval(10);
        QObject::connect(&boxWatch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the click, so that no further timeout handles the same box again.
            boxWatch.stop();
            text = box->text();
            caption = box->windowTitle();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        });
        bool closedAfterTheBox = false;
        WhenOpen when([&](CDialog& dialog) {
            boxWatch.start();
            // The dialog's widget may be deleted while the click is handled; QPointer then turns
            // null instead of dangling.
            const QPointer<QWidget> shown(WidgetOf(&dialog));
            ClickOK(SortOf(dialog));
            // True only if the box had been read by the time the click returned and the dialog was
            // gone then, so a failed save still closes the entry.
            closedAfterTheBox = !buttons.isEmpty() && (!shown || !shown->isVisible());
        });
        OpenLeaderboardDialog(6000, SORT_ENTRY);
        // Pushes buffered output into the capture while the descriptor still points there.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        if (lock >= 0)
            ::close(lock);
        const bool fifo = inTheWay == "fifo";
        // The FIFO must still be in place: a save that renamed a new file over it would leave a
        // regular file here. This is looked up before the clean-up removes it.
        struct stat status {};
        const bool stillAFifo =
            ::lstat(StoreFile().c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
        // Cleaning up comes before the checks, because a failing check returns at once and init()
        // would not remove the directory for the next row.
        std::filesystem::remove_all(StoreFile() + ".new");
        if (fifo)
            std::remove(StoreFile().c_str());
        QVERIFY(when.Ran());
        QCOMPARE(text, told);
        QCOMPARE(caption, QString::fromStdString(m_owner.GetWindowTextString()));
        QCOMPARE(buttons, QStringList{"确定"});
        QVERIFY(closedAfterTheBox);
        // The FIFO took the place of the table, so there are no old bytes to compare with in that
        // case.
        if (fifo)
            QVERIFY(stillAFifo);
        else
            QCOMPARE(FileBytes(), before);
        const QString named =
            QString::fromStdString(inTheWay == "lock" ? m_app.Profile().LockPath() : StoreFile()) +
            (inTheWay == "lock" ? QString() : file) + ": " + cause;
        // A FIFO is refused when the table is read, too: the table reads as empty.
        const QString readLine =
            fifo ? "MyOrba: the high scores cannot be read: " + named + "\n" : QString();
        // The duplicated descriptor shares its file offset with the capture, which therefore
        // stands at the end of what was written. The whole text is compared, so an extra line on
        // standard error fails too.
        capture.seek(0);
        QCOMPARE(QString::fromUtf8(capture.readAll()),
                 readLine + "MyOrba: the high score was not saved: " + named + "\n");
    }

    // The program ended from outside (a termination signal, the display's loss, the session's
    // end) while the name box is open keeps a name the player typed, as if it had been
    // confirmed, and only once; the computer's name never typed over, and Esc, keep nothing.
    void aTypedNameIsKeptWhenTheProgramIsEndedFromOutside_data() {
        QTest::addColumn<QString>("typed"); // "" for nothing typed
        QTest::addColumn<QString>("then");  // what the player does before the end
        QTest::addColumn<QString>("after");
        const QString kept = "Ma:6000 Zhao:5000 Qian:4000 Sun:4000 Li:3000 Zhou:2500 Wu:2400 "
                             "Zheng:2300 Wang:2200 Feng:2100";
        QTest::newRow("a typed name") << "Ma"
                                      << "nothing" << kept;
        QTest::newRow("a typed name, then confirmed after the end") << "Ma"
                                                                    << "confirm after" << kept;
        QTest::newRow("a typed name, then Esc") << "Ma"
                                                << "escape" << QString(kFullTable);
        QTest::newRow("the computer's name untouched") << ""
                                                       << "nothing" << QString(kFullTable);
    }
    void aTypedNameIsKeptWhenTheProgramIsEndedFromOutside() {
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(QString, after);
        Store(kFullTable);
        WhenOpen when([&](CDialog& dialog) {
            CSort& sort = SortOf(dialog);
            if (!typed.isEmpty()) {
                ClearBox(NameBox(sort));
                QTest::keyClicks(NameBox(sort), typed);
            }
            if (then == "escape")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            KeepTypedEntry();
            // The name is already saved at this point. Saving it again would put Ma:6000 in the
            // table twice and push Feng out.
            if (then == "confirm after")
                ClickOK(sort);
        });
        OpenLeaderboardDialog(6000, SORT_ENTRY);
        QVERIFY(when.Ran());
        QCOMPARE(Text(Stored()), Text(Parse(after)));
        // Closed with the dialog: a later end keeps nothing more.
        KeepTypedEntry();
        QCOMPARE(Text(Stored()), Text(Parse(after)));
    }

    // The keys as the player presses them, each to the control that has the focus then: the
    // name box and the button take turns on Tab and Shift+Tab, space presses the button, and
    // Enter confirms the typed name from either.
    void theKeyboardConfirmsATypedName_data() {
        // Key names separated by spaces, pressed in that order after "Ma" has been typed.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Enter in the name box") << "enter"
                                               << "gone";
        QTest::newRow("Tab, space") << "tab space"
                                    << "gone";
        QTest::newRow("Shift+Tab, space") << "backtab space"
                                          << "gone";
        QTest::newRow("Tab, Enter") << "tab enter"
                                    << "gone";
        QTest::newRow("Tab, Tab, Enter") << "tab tab enter"
                                         << "gone";
        QTest::newRow("Tab twice comes back") << "tab tab"
                                              << "name box";
        QTest::newRow("Tab reaches the button") << "tab"
                                                << "button";
        QTest::newRow("Shift+Tab reaches the button") << "backtab"
                                                      << "button";
        QTest::newRow("space in the name box types") << "space"
                                                     << "name box";
    }
    void theKeyboardConfirmsATypedName() {
        QFETCH(QString, keys);
        QFETCH(QString, focusAfter);
        Store(kFullTable);
        const std::string before = FileBytes();
        QString focus;
        WhenOpen when([&](CDialog& dialog) {
            CSort& sort = SortOf(dialog);
            QLineEdit* edit = NameBox(sort);
            // The name box must have the focus as soon as the dialog opens. If not, the focus
            // string stays empty and matches no row.
            if (!edit || QApplication::focusWidget() != edit)
                return;
            QTest::keyClicks(edit, "Ma");
            const QPointer<QWidget> shown(WidgetOf(&dialog));
            for (const QString& key : keys.split(' ')) {
                // Looked up again for each key, because Tab and Shift+Tab move the focus between
                // presses.
                QWidget* target = QApplication::focusWidget();
                if (key == "tab")
                    QTest::keyClick(target, Qt::Key_Tab);
                else if (key == "backtab")
                    QTest::keyClick(target, Qt::Key_Tab, Qt::ShiftModifier);
                else if (key == "space")
                    QTest::keyClick(target, Qt::Key_Space);
                else
                    QTest::keyClick(target, Qt::Key_Return);
            }
            QWidget* now = QApplication::focusWidget();
            // Whether the dialog is gone is asked first, since the focus means nothing for this
            // test once it has closed.
            focus = !shown || !shown->isVisible()    ? "gone"
                    : now == edit                    ? "name box"
                    : now == WidgetOf(&sort.m_btnOK) ? "button"
                    : now == shown.data()            ? "the dialog itself"
                                                     : "elsewhere";
        });
        OpenLeaderboardDialog(6000, SORT_ENTRY);
        QVERIFY(when.Ran());
        QCOMPARE(focus, focusAfter);
        // Where the keys did not confirm, the dialog is closed without its button and the typed
        // name must not reach the file.
        if (focusAfter == "gone") {
            QCOMPARE(ReadHeroName(1, "default"), std::string("Ma"));
            QCOMPARE(ReadHeroPoint(1), 6000);
        } else {
            QCOMPARE(FileBytes(), before);
        }
    }

    void theButtonSavesAnEmptyName() {
        WhenOpen when([&](CDialog& dialog) {
            ClearBox(NameBox(SortOf(dialog)));
            ClickOK(SortOf(dialog));
        });
        OpenLeaderboardDialog(500, SORT_ENTRY);
        QVERIFY(when.Ran());
        // An empty name is a value of its own: it must come back as "" and not as the fallback
        // "default", and the view must leave the cell blank instead of showing the computer's
        // name.
        QCOMPARE(ReadHeroName(1, "default"), std::string());
        QCOMPARE(ReadHeroPoint(1), 500);
        const QImage view = ViewScreen();
        QCOMPARE(RowsMismatch(view, Parse(":500")), QString());
    }

    void aScoreThatDoesNotBeatTheTenthOpensNothing_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("score");
        // The tenth has to be beaten, not equalled, although a tie further up goes to the
        // newcomer. On an empty store the tenth counts as 0, so 0 opens nothing while 1 does.
        QTest::newRow("equal to the tenth") << kFullTable << 2000;
        QTest::newRow("below the tenth") << kFullTable << 1999;
        QTest::newRow("zero on an empty store") << "" << 0;
        QTest::newRow("negative on an empty store") << "" << -400;
    }
    void aScoreThatDoesNotBeatTheTenthOpensNothing() {
        QFETCH(QString, stored);
        QFETCH(int, score);
        Store(stored);
        const std::string before = FileBytes();
        // The handler does nothing; it is there for Ran() to tell whether a dialog opened.
        WhenOpen when([](CDialog&) {});
        OpenLeaderboardDialog(score, SORT_ENTRY);
        QVERIFY(!when.Ran());
        QCOMPARE(FileBytes(), before);
    }

    // A table that changed after the score qualified leaves it no rank: nothing to enter.
    void anEntryWithoutARankOnlyShowsTheTable() {
        Store(kFullTable);
        const std::string before = FileBytes();
        // Builds the dialog directly, because OpenLeaderboardDialog would not open an entry for
        // 100 points against a tenth of 2000.
        CSort sort;
        sort.m_nMode = SORT_ENTRY;
        sort.m_nNewScore = 100;
        bool nameBox = true;
        QImage screen;
        WhenOpen when([&](CDialog& dialog) {
            nameBox = SortOf(dialog).m_editName.GetSafeHwnd() != nullptr;
            screen = Screen(dialog);
            ClickOK(SortOf(dialog));
        });
        QCOMPARE(sort.DoModal(), INT_PTR(IDOK));
        QVERIFY(!nameBox);
        QCOMPARE(RowsMismatch(screen, Parse(kFullTable)), QString());
        QCOMPARE(FileBytes(), before);
    }

    void typingStopsWhenTheTextFillsTheBox() {
        QString shown;
        int room = 0;
        WhenOpen when([&](CDialog& dialog) {
            QLineEdit* edit = NameBox(SortOf(dialog));
            ClearBox(edit);
            // Thirty wide letters are more than the box can show, so the later ones must be
            // refused as they are typed.
            QTest::keyClicks(edit, QString(30, 'W'));
            shown = edit->text();
            room = edit->width() - edit->fontMetrics().horizontalAdvance(shown);
            ClickOK(SortOf(dialog));
        });
        OpenLeaderboardDialog(900, SORT_ENTRY);
        QVERIFY(when.Ran());
        // The exact number depends on the font, so the bounds ask only that several letters fit
        // and not all thirty. The stored name must then equal the text shown, with nothing cut off
        // on saving.
        QVERIFY2(shown.size() > 3 && shown.size() < 30, qPrintable(shown));
        QVERIFY(room >= 0);
        QCOMPARE(ReadHeroName(1, ""), shown.toStdString());
    }

    void aNameFromTheInputMethodIsStoredAsUtf8AndShownAgain() {
        const QString name = QStringLiteral("张三丰");
        WhenOpen when([&](CDialog& dialog) {
            QLineEdit* edit = NameBox(SortOf(dialog));
            ClearBox(edit);
            // The letters being composed are preedit text and not yet part of the box's content.
            // The commit replaces them, so "zhang" must not appear in the stored name.
            QInputMethodEvent composing(QStringLiteral("zhang"), {});
            QApplication::sendEvent(edit, &composing);
            QInputMethodEvent commit;
            commit.setCommitString(name);
            QApplication::sendEvent(edit, &commit);
            ClickOK(SortOf(dialog));
        });
        OpenLeaderboardDialog(900, SORT_ENTRY);
        QVERIFY(when.Ran());
        QCOMPARE(ReadHeroName(1, ""), std::string("张三丰"));
        // Looks at the raw bytes as well, because a name escaped in the file could still read back
        // correctly.
        QVERIFY(FileBytes().find("张三丰") != std::string::npos);
        QCOMPARE(RowsMismatch(ViewScreen(), Parse("张三丰:900")), QString());
    }

    void faceHasItsFrameRulesCellsAndBand_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<COLORREF>("colour");
        // The typed parameters turn {0, 0} into a QPoint and the colour into a COLORREF:
        // QTest::newRow needs exactly the column types.
        const auto row = [](const char* name, QPoint at, COLORREF colour) {
            QTest::newRow(name) << at << colour;
        };
        // Many points come in pairs, the last pixel of a shape and the first one past it, so a
        // line one pixel too long or too short fails. The frame ends at y 283 of a 285-pixel
        // client area, which leaves y 284 white.
        row("frame top left", {0, 0}, kBlack);
        row("frame top right", {240, 0}, kBlack);
        row("frame right", {240, 150}, kBlack);
        row("frame bottom right", {240, 283}, kBlack);
        row("frame bottom", {120, 283}, kBlack);
        row("frame left", {0, 150}, kBlack);
        row("below the frame", {120, 284}, kWhite);
        row("highlight start", {1, 1}, kHighlight);
        row("highlight end", {238, 1}, kHighlight);
        row("past the highlight", {239, 1}, kWhite);
        row("top rule start", {5, 5}, kRule);
        row("top rule end", {234, 5}, kRule);
        row("past the top rule", {235, 5}, kWhite);
        // Rules lie at y 5 + 22 * row: 27 under the header, 225 above the last rank. The bottom
        // line at 247 is the next step and has its own colour.
        row("header rule", {100, 27}, kRule);
        row("last rule", {234, 225}, kRule);
        row("left of the rules", {4, 49}, kWhite);
        row("bottom line start", {5, 247}, kBottomLine);
        row("bottom line end", {234, 247}, kBottomLine);
        row("past the bottom line", {235, 247}, kWhite);
        row("rank header", {5, 6}, kHeaderLight);
        row("rank header corner", {74, 26}, kHeaderLight);
        row("name header", {75, 6}, kBlue);
        row("name header corner", {154, 26}, kBlue);
        row("score header", {155, 6}, kHeaderLight);
        row("score header corner", {234, 26}, kHeaderLight);
        row("past the header", {235, 6}, kWhite);
        row("band", {5, 248}, kBlue);
        row("band corner", {234, 279}, kBlue);
        row("band left of the button", {164, 265}, kBlue);
        row("below the band", {5, 280}, kWhite);
        row("a row", {60, 40}, kWhite);
    }
    void faceHasItsFrameRulesCellsAndBand() {
        QFETCH(QPoint, at);
        QFETCH(COLORREF, colour);
        const QImage screen = ViewScreen();
        QCOMPARE(PixelAt(screen, at.x(), at.y()), colour);
    }

    void headerTextsRankNumbersAndStars() {
        const QImage screen = ViewScreen();
        Points header;
        // The first element spells out std::pair, from which the list's type is deduced; the
        // others follow it.
        for (auto [text, x] : {std::pair{"名 次", 21}, {"姓 名", 103}, {"得 分", 185}})
            header.merge(SongTextAt(text, x, 12, kLeaderboardText));
        QCOMPARE(PixelsOf(screen, {5, 6, 235, 27}, kLeaderboardText), header);
        Points numbers;
        for (int r = 1; r <= 9; ++r)
            numbers.merge(SongTextAt(std::to_string(r), 39, 13 + 22 * r, kLeaderboardText));
        // Same line as the loop's formula gives, 13 + 22 * 10 = 233, but three pixels further
        // left, as two digits are wider.
        numbers.merge(SongTextAt("10", 36, 233, kLeaderboardText));
        // Starts at x 29, right after the stars, which cover x 12 to 28, and ends where the name
        // column begins.
        QCOMPARE(PixelsOf(screen, {29, 28, 75, 247}, kLeaderboardText), numbers);
        CBitmap star;
        QVERIFY(star.LoadBitmap(IDB_STAR));
        // QImage's comparison also takes the format into account, so the star is brought to a
        // 32-bit format before it is held against the copied piece of the screen.
        const QImage starImage = BitmapImage(star)->convertToFormat(QImage::Format_RGB32);
        QCOMPARE(starImage.size(), QSize(17, 14));
        for (int r = 1; r <= 10; ++r)
            QVERIFY2(screen.copy(12, 11 + 22 * r, 17, 14) == starImage,
                     qPrintable(QString::number(r)));
    }

    // The box covers its row's name cell, one pixel below the row's rule, with a black border.
    void theNameBoxSitsInItsRow() {
        Store(kFullTable);
        QImage screen;
        WhenOpen when([&](CDialog& dialog) { screen = Screen(dialog); });
        OpenLeaderboardDialog(3500, SORT_ENTRY);
        QVERIFY(when.Ran());
        // 3500 ranks below 5000, 4000 and 4000 and above 3000, so the box is in row 4: top is 94
        // and bottom 114.
        const int top = 22 * 4 + 6;
        const int bottom = top + 20;
        Points border, expected;
        for (int x = 75; x <= 154; ++x)
            for (int y : {top, bottom})
                expected.insert({x, y});
        for (int y = top; y <= bottom; ++y)
            for (int x : {75, 154})
                expected.insert({x, y});
        // Black pixels inside the box may belong to its text and are left out. The edge must match
        // completely, so a gap in the border fails.
        for (const auto& point : PixelsOf(screen, {75, top, 155, bottom + 1}, kBlack))
            if (point.first == 75 || point.first == 154 || point.second == top ||
                point.second == bottom)
                border.insert(point);
        QCOMPARE(border, expected);
        // The rules of rows 4 and 5, at y 93 and 115, must stay visible directly above and below
        // the box.
        QCOMPARE(PixelAt(screen, 75, top - 1), kRule);
        QCOMPARE(PixelAt(screen, 100, bottom + 1), kRule);
        QCOMPARE(PixelAt(screen, 100, top + 3), kWhite);
    }
};

// The generated main() creates the QApplication before the SortTest object, whose members include
// a window.
QTEST_MAIN(SortTest)
#include "sort_test.moc"
