#include "dialogs/about.h"
#include "platform/shell/shell.h"
#include "platform/wnd/wnd_dc.h"
#include "ui/orba_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

void COrbaWnd::OnMouseMove(UINT, POINT point) {
    if (m_bPaused == 1)
        return;
    if (PtInRect(m_rcBoard, point))
        MoveHover(CellFromPoint(point));
    // The class has no cursor of its own: the first move gives the pointer its shape over the
    // window, which keeps it.
    if (!m_bCursorShaped)
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    m_bCursorShaped = true;
}

// An empty cell keeps the frame on the last ball hovered; only another ball moves it. The
// two balls of a move between neighbours reach the screen as one update.
void COrbaWnd::MoveHover(int cell) {
    if (m_balls[cell].m_bAlive != 1 || cell == m_nHoverCell)
        return;
    const int left = m_nHoverCell;
    std::optional<CBatchedClientDC> shared;
    if (left >= 0 && AreNeighbours(cell, left) && GetSafeHwnd()) {
        shared.emplace(this);
        m_pBallDC = &*shared;
    }
    m_balls[cell].m_bHover = 1;
    RedrawBall(cell);
    if (left >= 0) {
        m_balls[left].m_bHover = 0;
        RedrawBall(left);
    }
    m_nHoverCell = cell;
    m_pBallDC = nullptr;
}

bool COrbaWnd::AreNeighbours(int a, int b) {
    return std::abs(a % kBoardColumns - b % kBoardColumns) <= 1 &&
           std::abs(a / kBoardColumns - b / kBoardColumns) <= 1;
}

void COrbaWnd::OnLButtonDown(UINT, POINT point) {
    if (m_bPaused == 1)
        return;
    if (PtInRect(m_rcBoard, point))
        TryPair(CellFromPoint(point));
    if (PtInRect(m_rcSound, point))
        ToggleSoundAndRepaint();
}

void COrbaWnd::ToggleSoundAndRepaint() {
    ToggleSound();
    InvalidatePlayArea();
}

// Also while paused.
void COrbaWnd::OnRButtonDown(UINT, POINT) {
    CancelSelection();
    Default();
}

// Every repeat of a held key arrives here again, so holding T hints once per repeat and holding
// an arrow walks the hover frame on.
void COrbaWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar != VK_SPACE && m_bPaused == 1) {
        m_hideResume.PauseToggled();
        OnPause();
        return;
    }
    if (nChar == 'T') {
        ShowHint();
        return;
    }
    if (nChar == VK_SPACE) {
        if (m_bPaused == 0)
            OnPause();
        HideMainWindow();
        return;
    }
    OnBoardKey(nChar);
}

// The keyboard's way to play: the arrows move the mouse's hover frame, Enter clicks the ball
// under it and Esc cancels the selection as the right button does.
void COrbaWnd::OnBoardKey(UINT nChar) {
    if (const std::optional<EBoardDirection> direction = ArrowDirection(nChar)) {
        const int cell = NearestBallInDirection(m_balls, m_nHoverCell, *direction);
        if (cell >= 0)
            MoveHover(cell);
    } else if (nChar == VK_RETURN && m_nHoverCell >= 0) {
        TryPair(m_nHoverCell);
    } else if (nChar == VK_ESCAPE) {
        CancelSelection();
    }
}

std::optional<EBoardDirection> COrbaWnd::ArrowDirection(UINT nChar) {
    switch (nChar) {
    case VK_LEFT:
        return EBoardDirection::Left;
    case VK_RIGHT:
        return EBoardDirection::Right;
    case VK_UP:
        return EBoardDirection::Up;
    case VK_DOWN:
        return EBoardDirection::Down;
    default:
        return std::nullopt;
    }
}

void COrbaWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}

void COrbaWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == TIMER_CLOCK) {
        OnClockTimer();
    } else if (nIDEvent == TIMER_FLASH) {
        RunDueClockTicks();
        FlashTick();
    }
}

LRESULT COrbaWnd::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT taskbarCreated = RegisterWindowMessage(kTaskbarCreated);
    static const UINT taskbarRemoved = RegisterWindowMessage(kTaskbarRemoved);
    if (message == WM_TRAY_NOTIFY)
        return OnTrayMessage(wParam, lParam);
    if (message == taskbarCreated)
        OnTaskbarCreated();
    else if (message == taskbarRemoved)
        OnTaskbarRemoved();
    else
        return CWnd::OnUserMessage(message, wParam, lParam);
    return 0;
}

LRESULT COrbaWnd::OnTrayMessage(WPARAM wParam, LPARAM lParam) {
    return m_trayIcon.OnIconNotify(wParam, lParam);
}

void COrbaWnd::OnLeaderboard() {
    OpenLeaderboard(0, SORT_VIEW);
}

void COrbaWnd::OnAbout() {
    COrbaAbout about;
    about.DoModal();
}

// A window the window manager minimised comes back too, with the focus (or the open dialog's
// focus): the player may have no task bar to restore it from, only the tray.
void COrbaWnd::OnTrayShow() {
    if (!ShowWindow(SW_RESTORE))
        OnPause();
    SetForegroundWindow(this);
}

void COrbaWnd::OnTrayHide() {
    if (m_bPaused == 0)
        OnPause();
    HideMainWindow();
}

void COrbaWnd::OnTrayExit() {
    DestroyWindow();
}

// Without a notification area (or without our icon in it) a hidden window could not be
// reached again.
void COrbaWnd::HideMainWindow() {
    if (m_trayIcon.m_iconData.hIcon && NotificationAreaAvailable()) {
        ShowWindow(SW_HIDE);
        return;
    }
    ShowWindow(SW_MINIMIZE);
    // Armed after the request, which reports the window minimised at once.
    m_hideResume.BossKeyMinimised(MinimisedStateKnown() != FALSE);
}

// Adds the icon when the game started without a notification area (and shows it again in one
// that came back), so that hiding goes to the tray from now on.
void COrbaWnd::OnTaskbarCreated() {
    ShowTrayIcon();
}

// Nothing is left to click for a window hidden in the tray: it comes back minimised, where the
// player finds it, and paused, since the player did not ask for it: the clock must not run out
// unseen, whatever the window manager makes of the minimised window.
void COrbaWnd::OnTaskbarRemoved() {
    if (IsWindowVisible())
        return;
    m_hideResume.CameBackUnasked();
    if (m_bPaused == 0)
        OnPause();
    ShowWindow(SW_SHOWMINIMIZED);
}

void COrbaWnd::OnSize(UINT nType, int, int) {
    if (nType != SIZE_RESTORED || !m_hideResume.Restored())
        return;
    // Unlike the show command this never pauses: a key may have resumed the game already.
    if (m_bPaused == 1)
        OnPause();
}
