// The game on a desktop of its own: hints drain the clock until it runs out, the time-out's
// box is confirmed, a name typed with xdotool into the entry's name box, which opens with the
// computer's name selected, replaces that name, and once confirmed reaches the store file; the
// next start of the game shows it in the leaderboard's view.

#include "dialog_fixture.h"
#include "tests/support/colours.h"
#include "tests/support/file_text.h"
#include "tests/support/x_desktop.h"

#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keys of the keyboard map: xdotool types other characters by remapping a key for each, which
// a loaded game may read after the map has changed back. Chinese names arrive through the
// input method, which the offscreen tests drive.
constexpr char kTypedName[] = "Alice Wu";
// Generous bounds for a loaded machine; each ends the wait early once it is met.
constexpr int kStartWait = 30000;
constexpr int kStepWait = 20000;

bool Fail(const char* what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return false;
}

// The game's viewable window of that client size, or "" while there is none.
QString WindowOfSize(QSize size) {
    return ViewableWindowOfSize("Vellora", size);
}

QString WaitForWindow(QSize size) {
    return AwaitViewableWindowOfSize("Vellora", size, kStartWait);
}

// Clicks at (x, y) of the window.
void Click(const QString& window, int x, int y) {
    Xdotool(
        {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
}

// The game, started with this program's environment, so that its two starts share one home.
class Game {
public:
    explicit Game(const char* program) : m_program(program) {}
    ~Game() { StopChild(m_process); }
    bool Start() {
        StartChild(m_process, m_program, {});
        return m_process.waitForStarted() && !(m_main = WaitForWindow({774, 544})).isEmpty();
    }
    const QString& Main() const { return m_main; }

private:
    const char* m_program;
    QProcess m_process;
    QString m_main;
};

// Hints cost 400 units each: pressing T drains the full clock in some 25 presses. The
// time-out's message box then has the focus and Enter confirms it.
bool DrainTheClock(const Game& game) {
    Xdotool({"windowfocus", "--sync", game.Main()});
    QString box;
    const bool timedOut = QTest::qWaitFor(
        [&] {
            Xdotool({"key", "t"});
            return !(box = WindowOfSize({261, 84})).isEmpty();
        },
        kStartWait);
    if (!timedOut)
        return Fail("no time-out box after the hints");
    Xdotool({"windowfocus", "--sync", box});
    Xdotool({"key", "Return"});
    return true;
}

// True once the entry shows its frame and the name box's border in row 1.
bool EntryPainted(const QString& entry) {
    const QImage picture = WindowPicture(entry);
    return !picture.isNull() && PixelAt(picture, 0, 0) == RGB(0, 0, 0) &&
           PixelAt(picture, 75, 28) == RGB(0, 0, 0) && PixelAt(picture, 154, 48) == RGB(0, 0, 0);
}

bool EnterTheName(const QString& storeFile) {
    const QString entry = WaitForWindow({241, 285});
    if (entry.isEmpty())
        return Fail("the name entry did not open");
    if (!QTest::qWaitFor([&] { return EntryPainted(entry); }, kStepWait))
        return Fail("the name entry does not show its name box");
    // The empty store gives the new score rank 1: its name box has the focus, and typing
    // replaces the computer's name without a key to select it first.
    Xdotool({"windowfocus", "--sync", entry});
    Xdotool({"type", "--delay", "60", kTypedName});
    Click(entry, 200, 265);
    const bool saved = QTest::qWaitFor(
        [&] {
            const QByteArray text = FileText(storeFile);
            return text.contains(QByteArray("HeroName1=") + kTypedName + "\n") &&
                   text.contains("HeroPoint1=1000\n");
        },
        kStepWait);
    return saved || Fail("the typed name did not reach the store file");
}

// The leaderboard button of the top bar opens the view; its first row shows the name.
bool ViewShowsTheName(const Game& game) {
    Click(game.Main(), 655, 20);
    const QString view = WaitForWindow({241, 285});
    if (view.isEmpty())
        return Fail("the view did not open");
    const RECT cell{75, 27, 155, 49};
    const Points expected = TextInCell(kTypedName, cell, kLeaderboardText);
    const bool shown = QTest::qWaitFor(
        [&] {
            const QImage picture = WindowPicture(view);
            return !picture.isNull() && PixelsOf(picture, cell, kLeaderboardText) == expected;
        },
        kStepWait);
    return shown || Fail("the view does not show the typed name in its first row");
}

} // namespace

int main(int argc, char* argv[]) {
    // This program draws its expected texts offscreen; the game it starts runs on the X server.
    QApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    const QString storeFile = home.filePath("Orba_2004/MyOrba.conf");
    XDesktop desktop;
    if (!desktop.Start("1024x768x24"))
        return Fail("Xvfb did not start"), 1;
    bool passed = false;
    {
        Game first(MYORBA);
        passed = (first.Start() || Fail("the game did not start")) && DrainTheClock(first) &&
                 EnterTheName(storeFile);
    }
    if (passed) {
        Game second(MYORBA);
        passed =
            (second.Start() || Fail("the game did not start again")) && ViewShowsTheName(second);
    }
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
