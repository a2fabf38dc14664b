// Random play against the real main window on the offscreen platform and a fixed clock:
// clicks and right clicks anywhere, pointer moves, every key, every command, tray callbacks,
// timer firings (alone and in bursts), joinable pairs played, and message boxes, dialogs and
// menus closed at random moments with more timers and commands arriving while they are open.
// After every event the rules' invariants must hold; the first broken one ends the run with
// the seed, the event's number and the events that led to it.
//
//   ui_orba_wnd_soak [EVENTS [SEED]]

#include "game/headless_game.h"
#include "game_window.h"
#include "platform/wnd/icon.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

constexpr UINT kButtons[] = {ID_BTN_START, ID_BTN_PAUSE, ID_BTN_HINT, ID_BTN_RANK, ID_BTN_ABOUT};
constexpr UINT kTrayCommands[] = {ID_TRAY_SHOW, ID_TRAY_HIDE, ID_TRAY_ABOUT, ID_TRAY_EXIT};
constexpr UINT kTrayMessages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                  WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE};

// The main window with the clock's bound checked at every drawing of the time bar.
class SoakWnd : public COrbaWnd {
public:
    explicit SoakWnd(IGameClock& clock) : COrbaWnd(clock) {}
    std::string broken;
    // The timers that run now: only they can fire.
    std::set<UINT> running;

protected:
    void StartGameTimer(UINT id, UINT periodMs) override {
        COrbaWnd::StartGameTimer(id, periodMs);
        running.insert(id);
    }
    void StopGameTimer(UINT id) override {
        COrbaWnd::StopGameTimer(id);
        running.erase(id);
    }
    // The real path with its 200 ms wait for one pair in 25, so that short runs clear levels.
    void DrawPath(int a, int b) override {
        if (m_paths++ % 25 == 0)
            COrbaWnd::DrawPath(a, b);
    }
    void ShowGameMessage(EGameMessage message) override {
        if (m_inBox && broken.empty())
            broken = "a message box of the rules opened under another";
        m_inBox = true;
        COrbaWnd::ShowGameMessage(message);
        m_inBox = false;
    }
    void DrawTimeBar() override {
        COrbaWnd::DrawTimeBar();
        if (m_timeBar.m_nValue > m_timeBar.m_nMax && broken.empty())
            broken =
                "the clock is above full after a drawing: " + std::to_string(m_timeBar.m_nValue);
    }

private:
    long m_paths = 0;
    bool m_inBox = false;
};

// What must hold between any two events; empty when all of it does.
std::string BrokenInvariant(const SoakWnd& wnd, int scoreBefore) {
    if (!wnd.broken.empty())
        return wnd.broken;
    int count[kMaxFaces] = {};
    for (const CBall& ball : wnd.m_balls) {
        if (ball.m_bAlive != 1)
            continue;
        if (ball.m_nFace < 0 || ball.m_nFace >= kMaxFaces)
            return "a ball has face " + std::to_string(ball.m_nFace);
        ++count[ball.m_nFace];
    }
    for (int face = 0; face < kMaxFaces; ++face)
        if (count[face] % 2 != 0)
            return "face " + std::to_string(face) + " is on the board an odd number of times";
    if (wnd.m_nSelCell < -1 || wnd.m_nSelCell >= kCellCount)
        return "the selection is out of range: " + std::to_string(wnd.m_nSelCell);
    if (wnd.m_nHoverCell < -1 || wnd.m_nHoverCell >= kCellCount)
        return "the hover cell is out of range: " + std::to_string(wnd.m_nHoverCell);
    if (wnd.m_nSelCell >= 0 && wnd.m_balls[wnd.m_nSelCell].m_bAlive != 1)
        return "the selected cell " + std::to_string(wnd.m_nSelCell) + " is empty";
    const bool newGame = wnd.m_nLevel == 1 && wnd.m_nScore == kStartScore;
    if (wnd.m_nScore < scoreBefore && !newGame)
        return "the score fell from " + std::to_string(scoreBefore) + " to " +
               std::to_string(wnd.m_nScore) + " without a new game";
    return {};
}

class Soak {
public:
    explicit Soak(unsigned seed) : m_random(seed) { NewWindow(); }
    ~Soak() {
        if (m_wnd->GetSafeHwnd())
            m_wnd->DestroyWindow();
    }

    // Runs `events` random events; false after the first broken invariant.
    bool Run(long events);
    // What the run went through, for its last line.
    std::string Summary() const;

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    void NewWindow();
    void Event();
    void EventWhileModal();
    void Input();
    void Timers();
    void PlaySeenPairs();
    void PlaySeenPair();
    void Send(const std::string& what, UINT message, WPARAM wParam, LPARAM lParam);
    UINT AnyCommand();
    UINT AnyTrayCommand();
    void Command(UINT id);
    void CloseModalAtRandom();
    bool Check();

    std::mt19937 m_random;
    CFixedClock m_clock{kKnownSecond};
    std::unique_ptr<SoakWnd> m_wnd;
    std::deque<std::string> m_recent;
    std::string m_failure;
    long m_done = 0;
    int m_score = kStartScore;
    long m_boxes = 0, m_windows = 0, m_pairs = 0;
    int m_topLevel = 1;
    int m_modalDepth = 0; // events under a box that have not returned yet
};

void Soak::NewWindow() {
    m_wnd.reset();
    m_wnd = std::make_unique<SoakWnd>(m_clock);
    WNDCLASS wc;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hIcon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
    wc.lpszClassName = kMainWindowClass;
    AfxRegisterClass(&wc);
    m_wnd->CreateEx(0, kMainWindowClass, kGameCaption, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 10,
                    10, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr);
    m_wnd->ShowWindow(SW_SHOWNORMAL);
    m_wnd->UpdateWindow();
    m_score = m_wnd->m_nScore;
    ++m_windows;
}

std::string Soak::Summary() const {
    return std::to_string(m_windows) + " windows, " + std::to_string(m_pairs) +
           " seen pairs played, " + std::to_string(m_boxes) +
           " boxes, dialogs or menus closed, highest level " + std::to_string(m_topLevel);
}

bool Soak::Run(long events) {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this] { CloseModalAtRandom(); });
    closer.start(1);
    for (; m_done < events && m_failure.empty(); ++m_done) {
        Event();
        QCoreApplication::processEvents();
        Check();
        if (!m_wnd->GetSafeHwnd())
            NewWindow();
    }
    return m_failure.empty();
}

void Soak::Event() {
    const int kind = Below(100);
    if (kind < 60)
        Input();
    else if (kind < 80)
        Timers();
    else if (kind < 93)
        Command(AnyCommand());
    else if (kind < 97)
        Send("tray", WM_TRAY_NOTIFY, IDR_TRAYMENU, kTrayMessages[Below(std::size(kTrayMessages))]);
    else
        PlaySeenPairs();
}

// While a box is open the window takes no input, but its timers run and the tray menu works.
void Soak::EventWhileModal() {
    if (Below(3) == 0)
        Command(AnyTrayCommand());
    else
        Timers();
}

void Soak::Input() {
    const int x = Below(kMainWindowWidth + 20) - 10, y = Below(kMainWindowHeight + 20) - 10;
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    // The board's keys a third of the time, any key code otherwise.
    constexpr UINT kBoardKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE};
    const UINT key = Below(3) == 0 ? kBoardKeys[Below(std::size(kBoardKeys))] : Below(256);
    switch (Below(6)) {
    case 0:
    case 1:
        return Send("left click", WM_LBUTTONDOWN, MK_LBUTTON, at);
    case 2:
        return Send("right click", WM_RBUTTONDOWN, MK_RBUTTON, at);
    case 3:
        return Send("move", WM_MOUSEMOVE, 0, at);
    case 4:
        return Send("key", WM_KEYDOWN, key, Below(4) == 0 ? LPARAM(1) << 30 | 1 : 1);
    default:
        return Send("key up", WM_KEYUP, key, LPARAM(3) << 30 | 1);
    }
}

// A timer fires only while it runs; a burst stands for seconds of waiting.
void Soak::Timers() {
    const UINT id = Below(4) == 0 ? TIMER_FLASH : TIMER_CLOCK;
    const int times = Below(2) == 0 ? 1 : 1 + Below(300);
    for (int k = 0;
         k < times && m_wnd->GetSafeHwnd() && m_wnd->running.count(id) && m_failure.empty(); ++k)
        Send("timer", WM_TIMER, id, 0);
}

// A player who sees joinable pairs and clicks them for a while: the only way the soak clears
// boards.
void Soak::PlaySeenPairs() {
    for (int k = 1 + Below(80); k > 0 && m_wnd->GetSafeHwnd() && m_failure.empty(); --k)
        PlaySeenPair();
}

// The pair a hint would show, found on a copy of the board so that it costs no time.
void Soak::PlaySeenPair() {
    CFixedClock clock(kKnownSecond);
    CHeadlessGame copy(clock);
    copy.m_balls = m_wnd->m_balls;
    copy.ShowHint();
    const int a = copy.m_nHintFirst, b = copy.m_nHintSecond;
    for (int cell : {a, b}) {
        if (cell < 0 || !m_wnd->GetSafeHwnd())
            return;
        const POINT p = CellCentre(cell);
        m_pairs += cell == b;
        Send("left click", WM_LBUTTONDOWN, MK_LBUTTON,
             MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
}

UINT Soak::AnyCommand() {
    return Below(3) == 0 ? AnyTrayCommand() : kButtons[Below(std::size(kButtons))];
}

// The exit less often than the others, so that games last long enough to clear levels.
UINT Soak::AnyTrayCommand() {
    const UINT id = kTrayCommands[Below(std::size(kTrayCommands))];
    return id == ID_TRAY_EXIT && Below(4) != 0 ? ID_TRAY_SHOW : id;
}

void Soak::Command(UINT id) {
    Send("command", WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

void Soak::Send(const std::string& what, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_wnd->GetSafeHwnd())
        return;
    m_recent.push_back(what + " " + std::to_string(wParam) + " " + std::to_string(lParam));
    if (m_recent.size() > 24)
        m_recent.pop_front();
    m_score = m_wnd->m_nScore;
    m_wnd->SendMessage(message, wParam, lParam);
    Check();
}

// Closes the topmost box, dialog or menu with Enter or Escape, or first lets another event
// arrive under it. That event runs from a timer of its own, so this one keeps firing (and
// closing) inside any box the event opens.
void Soak::CloseModalAtRandom() {
    QWidget* open = QApplication::activePopupWidget();
    if (!open)
        open = QApplication::activeModalWidget();
    if (!open)
        return;
    if (m_modalDepth < 3 && m_failure.empty() && Below(3) != 0) {
        QTimer::singleShot(0, [this] {
            ++m_modalDepth;
            if (m_wnd->GetSafeHwnd() && m_failure.empty())
                EventWhileModal();
            --m_modalDepth;
        });
        return;
    }
    ++m_boxes;
    QTest::keyClick(open, Below(2) == 0 ? Qt::Key_Return : Qt::Key_Escape);
}

bool Soak::Check() {
    if (!m_failure.empty() || !m_wnd->GetSafeHwnd())
        return m_failure.empty();
    m_failure = BrokenInvariant(*m_wnd, m_score);
    m_score = m_wnd->m_nScore;
    m_topLevel = std::max(m_topLevel, m_wnd->m_nLevel);
    if (m_failure.empty())
        return true;
    std::fprintf(stderr, "event %ld: %s\nthe events before it, oldest first:\n", m_done,
                 m_failure.c_str());
    for (const std::string& e : m_recent)
        std::fprintf(stderr, "  %s\n", e.c_str());
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const long events = argc > 1 ? std::atol(argv[1]) : 3000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261218;
    Soak soak(seed);
    const bool held = soak.Run(events);
    std::printf("%ld events, seed %u: %s; %s\n", events, seed,
                held ? "every invariant held" : "broken", soak.Summary().c_str());
    return held ? 0 : 1;
}
