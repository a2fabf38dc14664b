// The game on a desktop of its own: hints drain the clock until it runs out, the time-out's
// box is confirmed, a name typed into the entry with xdotool and confirmed reaches the store
// file, and the next start of the game shows it in the leaderboard's view.

#include "dialog_fixture.h"
#include "x_session.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr COLORREF kText = RGB(29, 109, 163);
// Keys of the keyboard map: xdotool types other characters by remapping a key for each, which
// a loaded game may read after the map has changed back. Chinese names arrive through the
// input method, which the offscreen tests drive.
const std::string kTypedName = "Alice Wu";
// Generous bounds for a loaded machine; each ends the wait early once it is met.
constexpr int kStartSeconds = 30;
constexpr int kStepSeconds = 20;

bool Fail(const char* what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return false;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The one visible window called "Vellora" of that size, or "" while there is none.
std::string WindowOfSize(const std::string& size) {
    for (const std::string& id : XSession::Windows("Vellora"))
        if (XSession::Size(id) == size)
            return id;
    return {};
}

std::string WaitForWindow(const std::string& size) {
    std::string id;
    WaitFor([&] { return !(id = WindowOfSize(size)).empty(); }, kStartSeconds);
    return id;
}

void Click(const std::string& window, int x, int y) {
    XSession::Run({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y),
                   "click", "1"});
}

class Game {
public:
    explicit Game(const char* program) : m_program(program) {}
    bool Start() {
        return m_child.Start({m_program}) && !(m_main = WaitForWindow("774x544")).empty();
    }
    const std::string& Main() const { return m_main; }

private:
    const char* m_program;
    Child m_child;
    std::string m_main;
};

// Hints cost 400 units each: pressing T drains the full clock in some 25 presses. The
// time-out's message box then has the focus and Enter confirms it.
bool DrainTheClock(const Game& game) {
    XSession::Run({"xdotool", "windowfocus", "--sync", game.Main()});
    std::string box;
    const bool timedOut = WaitFor(
        [&] {
            XSession::Run({"xdotool", "key", "t"});
            return !(box = WindowOfSize("261x84")).empty();
        },
        kStartSeconds);
    if (!timedOut)
        return Fail("no time-out box after the hints");
    XSession::Run({"xdotool", "windowfocus", "--sync", box});
    XSession::Run({"xdotool", "key", "Return"});
    return true;
}

// True once the entry shows its frame and the name box's border in row 1.
bool EntryPainted(const std::string& entry) {
    const QImage picture = XSession::Picture(entry);
    return !picture.isNull() && PixelAt(picture, 0, 0) == RGB(0, 0, 0) &&
           PixelAt(picture, 75, 28) == RGB(0, 0, 0) && PixelAt(picture, 154, 48) == RGB(0, 0, 0);
}

bool EnterTheName(const std::string& storeFile) {
    const std::string entry = WaitForWindow("241x285");
    if (entry.empty())
        return Fail("the name entry did not open");
    if (!WaitFor([&] { return EntryPainted(entry); }, kStepSeconds))
        return Fail("the name entry does not show its name box");
    // The empty store gives the new score rank 1: its name box is the name cell of row 1.
    Click(entry, 115, 38);
    XSession::Run({"xdotool", "key", "ctrl+a"});
    XSession::Run({"xdotool", "type", "--delay", "60", kTypedName});
    Click(entry, 200, 265);
    const bool saved = WaitFor(
        [&] {
            const std::string text = FileText(storeFile);
            return text.find("HeroName1=" + kTypedName + "\n") != std::string::npos &&
                   text.find("HeroPoint1=1000\n") != std::string::npos;
        },
        kStepSeconds);
    return saved || Fail("the typed name did not reach the store file");
}

// The leaderboard button of the top bar opens the view; its first row shows the name.
bool ViewShowsTheName(const Game& game) {
    Click(game.Main(), 655, 20);
    const std::string view = WaitForWindow("241x285");
    if (view.empty())
        return Fail("the view did not open");
    const RECT cell{75, 27, 155, 49};
    const Points expected = TextInCell(kTypedName, cell, kText);
    const bool shown = WaitFor(
        [&] {
            const QImage picture = XSession::Picture(view);
            return !picture.isNull() && PixelsOf(picture, cell, kText) == expected;
        },
        kStepSeconds);
    return shown || Fail("the view does not show the typed name in its first row");
}

} // namespace

int main(int argc, char* argv[]) {
    // This program draws its expected texts offscreen; the game it starts runs on the X server.
    QApplication app(argc, argv);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    const std::string storeFile = home.filePath("Orba_2004/MyOrba.conf").toStdString();
    XSession session;
    if (!session.Start())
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
