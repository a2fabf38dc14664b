#include "ui/orba_wnd.h"

#include "dialogs/sort.h"
#include "platform/wnd/app.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/msgbox.h"
#include "platform/wnd/wnd_dc.h"
#include "res/resource.h"

namespace {

// The machine's clock for the game that runs for real; it holds no state, and lives as long
// as any window that may ask it.
IGameClock& SystemClock() {
    static CSystemClock* clock = new CSystemClock;
    return *clock;
}

struct SButtonLayout {
    CHoverButton COrbaWnd::*button;
    const char* caption;
    RECT COrbaWnd::*rect;
    UINT id;
};

// The top bar's buttons in the order they are created, left to right.
constexpr SButtonLayout kButtons[] = {
    {&COrbaWnd::m_btnStart, "开始游戏", &COrbaWnd::m_rcBtnStart, ID_BTN_START},
    {&COrbaWnd::m_btnPause, "暂 停", &COrbaWnd::m_rcBtnPause, ID_BTN_PAUSE},
    {&COrbaWnd::m_btnHint, "提 示", &COrbaWnd::m_rcBtnHint, ID_BTN_HINT},
    {&COrbaWnd::m_btnRank, "排行榜", &COrbaWnd::m_rcBtnRank, ID_BTN_RANK},
    {&COrbaWnd::m_btnAbout, "关 于", &COrbaWnd::m_rcBtnAbout, ID_BTN_ABOUT},
};

// Every command of the top bar and the tray menu: what it runs, and whether the main window
// takes the focus after it (About from the tray leaves a hidden game where it was).
enum class EFocusAfter { Unchanged, MainWindow };
struct SCommand {
    UINT id;
    void (*run)(COrbaWnd& wnd);
    EFocusAfter focusAfter;
};
constexpr SCommand kCommands[] = {
    {ID_BTN_START, [](COrbaWnd& wnd) { wnd.OnStartGame(); }, EFocusAfter::Unchanged},
    {ID_BTN_PAUSE, [](COrbaWnd& wnd) { wnd.OnPause(); }, EFocusAfter::Unchanged},
    {ID_BTN_HINT, [](COrbaWnd& wnd) { wnd.OnHint(); }, EFocusAfter::Unchanged},
    {ID_BTN_RANK, [](COrbaWnd& wnd) { wnd.OnLeaderboard(); }, EFocusAfter::MainWindow},
    {ID_BTN_ABOUT, [](COrbaWnd& wnd) { wnd.OnAbout(); }, EFocusAfter::MainWindow},
    {ID_TRAY_SHOW, [](COrbaWnd& wnd) { wnd.OnTrayShow(); }, EFocusAfter::Unchanged},
    {ID_TRAY_HIDE, [](COrbaWnd& wnd) { wnd.OnTrayHide(); }, EFocusAfter::Unchanged},
    {ID_TRAY_ABOUT, [](COrbaWnd& wnd) { wnd.OnAbout(); }, EFocusAfter::Unchanged},
    {ID_TRAY_EXIT, [](COrbaWnd& wnd) { wnd.OnTrayExit(); }, EFocusAfter::Unchanged},
};

} // namespace

COrbaWnd::COrbaWnd() : COrbaWnd(SystemClock()) {}

COrbaWnd::COrbaWnd(IGameClock& clock) : COrbaGame(clock), m_rClock(clock) {
    RouteCommands();
    InitGame();
}

COrbaWnd::~COrbaWnd() {
    SetAccessibleContent(*this, nullptr);
    m_bmpBalls.DeleteObject();
    m_bmpLogo.DeleteObject();
}

void COrbaWnd::RouteCommands() {
    for (const SCommand& command : kCommands) {
        OnCommandRoute(command.id, [this, &command] {
            command.run(*this);
            if (command.focusAfter == EFocusAfter::MainWindow)
                FocusMainWindow();
        });
    }
}

BOOL COrbaWnd::InitGame() {
    m_nLevel = 1;
    m_nScore = kStartScore;
    LoadSounds();
    LoadBitmaps();
    SetButtonRects();
    m_nHoverCell = -1;
    m_nSelCell = -1;
    return TRUE;
}

void COrbaWnd::LoadBitmaps() {
    m_bmpBalls.LoadBitmap(IDB_BALLS);
    m_bmpLogo.LoadBitmap(IDB_LOGO);
    m_bmpTopBar.LoadBitmap(IDB_TOPBAR);
    m_bmpPause.LoadBitmap(IDB_PAUSE);
}

void COrbaWnd::SetButtonRects() {
    m_rcBtnStart = {400, 10, 470, 30};
    m_rcBtnPause = {480, 10, 540, 30};
    m_rcBtnHint = {550, 10, 610, 30};
    m_rcBtnRank = {620, 10, 690, 30};
    m_rcBtnAbout = {700, 10, 760, 30};
    m_rcSound = {75, 41, 91, 57};
}

int COrbaWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetupLevel();
    CreateButtons();
    SetAccessibleContent(*this, &m_accessible);
    GetClientRect(&m_rcPlay);
    m_rcPlay.top += 40;
    ShowTrayIcon();
    return 0;
}

void COrbaWnd::CreateButtons() {
    for (const SButtonLayout& button : kButtons)
        (this->*button.button)
            .Create(button.caption, WS_CHILD | WS_VISIBLE, this->*button.rect, this, button.id);
}

void COrbaWnd::ShowTrayIcon() {
    m_trayIcon.SetCallbackWindow(this, WM_TRAY_NOTIFY);
    m_trayIcon.UpdateIcon(::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_APP)),
                          kGameCaption);
}

void COrbaWnd::PlayGameSound(EGameSound sound) {
    PlayEffect(sound);
}

// The hooks of the rules. A hook that would draw or open something does nothing once the
// window is gone: a flow interrupted by the exit command (inside a message box) runs on to
// its end without a window.

void COrbaWnd::RedrawBall(int cell) {
    m_accessible.BallChanged(cell);
    if (m_pBallDC) {
        m_balls[cell].Draw(m_pBallDC, &m_bmpBalls);
        return;
    }
    if (!GetSafeHwnd())
        return;
    CBatchedClientDC dc(this);
    m_balls[cell].Draw(&dc, &m_bmpBalls);
}

void COrbaWnd::InvalidatePlayArea() {
    m_accessible.ScreenMayHaveChanged();
    if (GetSafeHwnd())
        InvalidateRect(&m_rcPlay, TRUE);
}

void COrbaWnd::DrawTimeBar() {
    m_accessible.ClockChanged();
    if (!GetSafeHwnd())
        return m_timeBar.ClampToMax();
    // The frame and the divider lie one pixel outside the bar's rectangle.
    CBatchedClientDC dc(this, {m_rcTimeBar.left - 1, m_rcTimeBar.top - 1, m_rcTimeBar.right + 2,
                               m_rcTimeBar.bottom + 2});
    DrawClock(dc);
}

void COrbaWnd::ShowGameMessage(EGameMessage message) {
    if (message == EGameMessage::LevelClear)
        m_accessible.LevelCleared();
    else
        m_accessible.TimeRanOut();
    if (!GetSafeHwnd())
        return;
    if (message == EGameMessage::LevelClear)
        MessageBox(kLevelClearText, kGameCaption, MB_OK | MB_ICONINFORMATION);
    else
        MessageBox(kTimeOutText, kGameCaption, MB_OK | MB_ICONHAND);
}

void COrbaWnd::OpenLeaderboard(int score, int mode) {
    OpenLeaderboardDialog(score, mode);
}

void COrbaWnd::StartGameTimer(UINT id, UINT periodMs) {
    if (id != TIMER_CLOCK) {
        SetTimer(id, periodMs);
        return;
    }
    m_clockTicks = CTickGrid(static_cast<int>(periodMs));
    m_clockTicks.Restart(m_rClock.NowMilliseconds());
    m_bClockRunning = true;
    ArmClockTimer();
}

void COrbaWnd::StopGameTimer(UINT id) {
    if (id == TIMER_CLOCK)
        m_bClockRunning = false;
    KillTimer(id);
}

// A timer message is always worth one tick, also when it came before the grid's next one.
void COrbaWnd::OnClockTimer() {
    m_clockTicks.TakeFiredTick(m_rClock.NowMilliseconds());
    ClockTick();
    RunDueClockTicks();
    ArmClockTimer();
}

// A tick may run the time out, which stops the clock and starts it anew for the next game.
void COrbaWnd::RunDueClockTicks() {
    while (m_bClockRunning && m_clockTicks.TakeDueTick(m_rClock.NowMilliseconds()))
        ClockTick();
}

void COrbaWnd::ArmClockTimer() {
    if (!m_bClockRunning)
        return;
    const int ticks = m_timeBar.TicksUntilItMoves(m_nTimeStep, m_rcTimeBar.left);
    const std::int64_t wait = m_clockTicks.MillisecondsUntil(ticks, m_rClock.NowMilliseconds());
    SetTimer(TIMER_CLOCK, static_cast<UINT>(wait));
}

LRESULT COrbaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_COMMAND:
        break;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Input may soon lead to a sound (a pair takes two clicks): the output gets ready first.
    PrepareEffects();
    RunDueClockTicks();
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    ArmClockTimer();
    return result;
}

void COrbaWnd::FocusMainWindow() {
    SetFocus();
}

void COrbaWnd::BoardReshuffled() {
    m_accessible.BoardReshuffled();
}

void COrbaWnd::HintTaken() {
    m_accessible.HintShown();
}

void COrbaWnd::PairRemoved(int first, int /*second*/) {
    m_accessible.PairRemoved(first);
}
