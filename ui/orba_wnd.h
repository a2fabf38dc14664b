#pragma once
// The game's one main window. It derives from the rules class, so the whole game state stays
// its members, and carries out every hook of the rules on the screen: single balls, the path
// and the clock drawn at once, the play area composed off-screen, sounds, message boxes,
// timers and focus. Input, commands and timers arrive through its message handlers.

#include "components/game_sounds.h"
#include "components/hover_button.h"
#include "game/board_navigation.h"
#include "game/orba_game.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/wnd/wnd.h"
#include "res/resource.h"
#include "shell/tray_icon.h"
#include "ui/hide_resume.h"
#include "ui/orba_wnd_accessible.h"

#include <optional>

inline constexpr UINT ID_BTN_START = 1;
inline constexpr UINT ID_BTN_PAUSE = 2;
inline constexpr UINT ID_BTN_HINT = 3;
inline constexpr UINT ID_BTN_RANK = 4;
inline constexpr UINT ID_BTN_ABOUT = 5;

// The tray icon's callback message.
inline constexpr UINT WM_TRAY_NOTIFY = WM_USER;

// The outer size of the main window and its class name.
inline constexpr int kMainWindowWidth = 780;
inline constexpr int kMainWindowHeight = 576;
inline constexpr const char* kMainWindowClass = "OrbaWndClass";

// The message boxes' texts, spaces included, and the caption of the window, its tray icon and
// its message boxes.
inline constexpr const char* kLevelClearText = "    恭喜您过关,请继续!    ";
inline constexpr const char* kTimeOutText = "   您的时间已经耗尽,请再接再厉!   ";
inline constexpr const char* kGameCaption = "Vellora";

// The sound handles and their switch come with CGameSounds, the rule state with COrbaGame.
class COrbaWnd : public CWnd, public COrbaGame, public CGameSounds {
public:
    // The game on the machine's clock.
    COrbaWnd();
    // The game on `clock`, which seeds every deal and reshuffle and must outlive the window.
    explicit COrbaWnd(IGameClock& clock);
    ~COrbaWnd() override;

    // The start values of a window object that has no window yet; TRUE.
    BOOL InitGame();

    // Command handlers of the top bar and the tray menu, routed with where the focus goes
    // after them in the window's command table.
    void OnLeaderboard();
    void OnAbout();
    void OnTrayShow();
    void OnTrayHide();
    void OnTrayExit();
    // Hands the tray icon's callback on to it.
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam);

    // The members of the window side, in the order of construction.
    CBitmap m_bmpBalls;
    CBitmap m_bmpLogo;
    CBitmap m_bmpTopBar;
    CBitmap m_bmpPause;
    RECT m_rcTimeBar{207, 44, 207 + kTimeBarLength, 55};
    CHoverButton m_btnStart;
    CHoverButton m_btnPause;
    CHoverButton m_btnHint;
    CHoverButton m_btnAbout;
    CHoverButton m_btnRank;
    RECT m_rcBtnStart{};
    RECT m_rcBtnPause{};
    RECT m_rcBtnHint{};
    RECT m_rcBtnAbout{};
    RECT m_rcBtnRank{};
    RECT m_rcPlay{};
    RECT m_rcSound{};
    CTrayIcon m_trayIcon{IDR_TRAYMENU};
    // The window as a screen reader hears it.
    COrbaAccessible m_accessible{*this};

protected:
    // Input that reaches the rules finds the sound output ready and the clock's due ticks run
    // before it, and the clock's timer armed anew after it, since it may have changed the time.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, POINT point) override;
    void OnLButtonDown(UINT nFlags, POINT point) override;
    void OnRButtonDown(UINT nFlags, POINT point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The player's restore of a window that the boss key minimised resumes the game, once.
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The rules' hooks.
    void RedrawBall(int cell) override;
    void PlayGameSound(EGameSound sound) override;
    void DrawPath(int a, int b) override;
    void InvalidatePlayArea() override;
    void DrawTimeBar() override;
    void ShowGameMessage(EGameMessage message) override;
    void OpenLeaderboard(int score, int mode) override;
    void StartGameTimer(UINT id, UINT periodMs) override;
    void StopGameTimer(UINT id) override;
    void FocusMainWindow() override;
    void BoardReshuffled() override;
    void HintTaken() override;
    void PairRemoved(int first, int second) override;

private:
    friend class COrbaAccessible;

    void RouteCommands();
    void LoadBitmaps();
    void SetButtonRects();
    void CreateButtons();
    void ShowTrayIcon();
    // Steps 5 to 11 of the paint: the whole client area into `buffer`.
    void ComposeScreen(CDC& buffer, int cx, int cy);
    void DrawBoardOrPause(CDC& buffer, int cx, int cy);
    void DrawSoundStroke(CDC& buffer);
    void DrawNumbers(CDC& buffer);
    void DrawClock(CDC& dc);
    void MoveHover(int cell);
    void OnBoardKey(UINT nChar);
    static std::optional<EBoardDirection> ArrowDirection(UINT nChar);
    static bool AreNeighbours(int a, int b);
    // The boss key's hiding: into the tray, or minimised where there is no notification area.
    void HideMainWindow();
    // A notification area appeared: the icon goes into it.
    void OnTaskbarCreated();
    // The notification area went away: a hidden window comes back minimised and paused.
    void OnTaskbarRemoved();
    // The speaker click: the switch, then a repaint that shows the icon's new state.
    void ToggleSoundAndRepaint();
    // The clock's timer wakes only when the time bar will move or the time runs out, and then
    // runs one tick for every period that passed since the clock started.
    void OnClockTimer();
    void RunDueClockTicks();
    void ArmClockTimer();

    bool m_bCursorShaped = false;
    IGameClock& m_rClock;
    CTickGrid m_clockTicks{static_cast<int>(kClockPeriodMs)};
    bool m_bClockRunning = false;
    // Whether a restore resumes the game that the boss key paused and minimised.
    CHideResume m_hideResume;
    // While set, RedrawBall draws into this DC, which shows several balls as one update.
    CDC* m_pBallDC = nullptr;
};
