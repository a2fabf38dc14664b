/*
 * Presents the game window to assistive technology as a table of balls plus a few text, switch,
 * picture and status items, each built from the window's live members when asked for. Changes
 * travel the other way: the window's rule hooks call the methods in the second half, which mostly
 * compare the present state with the values last told and notify only on a difference. Game events
 * become sentences that pass through Announce into the status item.
 */
#include "ui/orba_wnd_accessible.h"

#include "ui/ball_names.h"
#include "ui/orba_wnd.h"

#include <utility>

namespace {

// What the pause picture says, line by line.
constexpr const char* kPausePictureText = "PAUSE 欢乐 Vellora WWW.VELLORA-GAMES.COM 按任意键继续";

// A ball's face as told to clients, -1 for an empty cell.
int ToldFace(const CBall& ball) {
    return ball.m_bAlive == 1 ? ball.m_nFace : -1;
}

} // namespace

std::string COrbaAccessible::AccessibleTableName() const {
    return "棋盘";
}

RECT COrbaAccessible::AccessibleTableRect() const {
    return m_wnd.m_rcBoard;
}

// Cells count row by row from 0, spoken places from 1: cell 0 is row 1, column 1, and cell
// kBoardColumns is row 2, column 1.
std::string COrbaAccessible::Place(int cell) const {
    return "第" + std::to_string(cell / kBoardColumns + 1) + "行第" +
           std::to_string(cell % kBoardColumns + 1) + "列";
}

std::string COrbaAccessible::CellName(int cell) const {
    const CBall& ball = m_wnd.m_balls[static_cast<size_t>(cell)];
    return Place(cell) + " " + (ball.m_bAlive == 1 ? BallFaceName(ball.m_nFace) : "空");
}

SAccessibleCell COrbaAccessible::AccessibleCell(int row, int column) const {
    const int cell = row * kBoardColumns + column;
    const CBall& ball = m_wnd.m_balls[static_cast<size_t>(cell)];
    SAccessibleCell accessible;
    accessible.name = CellName(cell);
    accessible.rect = {ball.m_nX, ball.m_nY, ball.m_nX + ball.m_nWidth, ball.m_nY + ball.m_nHeight};
    accessible.selected = cell == m_wnd.m_nSelCell;
    // The hover may rest on an emptied cell, which is not told as focused.
    accessible.focused = cell == m_wnd.m_nHoverCell && ball.m_bAlive == 1;
    return accessible;
}

// As a left click on the ball: nothing while paused.
void COrbaAccessible::ActivateAccessibleCell(int row, int column) {
    if (m_wnd.m_bPaused == 1)
        return;
    m_wnd.TryPair(row * kBoardColumns + column);
}

int COrbaAccessible::SecondsLeft() const {
    const int unitsPerSecond = m_wnd.m_nTimeStep * 10;
    // Without this test a time step of 0 would divide by zero below.
    if (unitsPerSecond <= 0 || m_wnd.m_timeBar.m_nValue <= 0)
        return 0;
    // Rounds up, so 0 is told only once the bar is empty: with a time step of 2 there are 20 units
    // a second, and a value of 41 gives (41 + 19) / 20 = 3, a value of 1 gives 1.
    return (m_wnd.m_timeBar.m_nValue + unitsPerSecond - 1) / unitsPerSecond;
}

SAccessibleItem COrbaAccessible::AccessibleItem(int index) const {
    SAccessibleItem item;
    switch (index) {
    case kLevel:
        item = {EAccessibleRole::Text, "关卡", std::to_string(m_wnd.m_nLevel), {150, 41, 200, 60}};
        break;
    case kScore:
        item = {EAccessibleRole::Text, "得分", std::to_string(m_wnd.m_nScore), {640, 41, 740, 60}};
        break;
    case kTimeLeft:
        item = {EAccessibleRole::Text, "剩余时间", std::to_string(SecondsLeft()) + " 秒",
                m_wnd.m_rcTimeBar};
        break;
    case kSound:
        item = {EAccessibleRole::Switch, "声音", "", m_wnd.m_rcSound};
        item.checked = m_wnd.m_bSoundOn == TRUE;
        break;
    case kPausePicture:
        item = {EAccessibleRole::Picture, kPausePictureText, "", {287, 222, 487, 322}};
        // The item exists at all times; only its visibility follows the pause.
        item.visible = m_wnd.m_bPaused == 1;
        break;
    case kStatus:
        // The strip below the board, where no other item lies.
        item = {EAccessibleRole::Status, m_status, "", {0, m_wnd.m_rcBoard.bottom, 774, 544}};
        break;
    default:
        break;
    }
    return item;
}

// The speaker as a click on it: nothing while paused.
void COrbaAccessible::ActivateAccessibleItem(int index) {
    if (index == kSound && m_wnd.m_bPaused == 0)
        m_wnd.ToggleSoundAndRepaint();
}

// Notifies even when the face is the same, since a redraw may also show a new selection or hover.
// Storing the face keeps the next ScreenMayHaveChanged from telling it again.
void COrbaAccessible::BallChanged(int cell) {
    if (!IsAccessibilityActive())
        return;
    m_toldFaces[static_cast<size_t>(cell)] = ToldFace(m_wnd.m_balls[static_cast<size_t>(cell)]);
    NotifyAccessibleCellChanged(m_wnd, cell / kBoardColumns, cell % kBoardColumns);
}

void COrbaAccessible::ScreenMayHaveChanged() {
    if (!IsAccessibilityActive())
        return;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int face = ToldFace(m_wnd.m_balls[static_cast<size_t>(cell)]);
        if (face != m_toldFaces[static_cast<size_t>(cell)]) {
            m_toldFaces[static_cast<size_t>(cell)] = face;
            NotifyAccessibleCellChanged(m_wnd, cell / kBoardColumns, cell % kBoardColumns);
        }
    }
    NotifyIfChanged(kLevel, m_toldLevel, m_wnd.m_nLevel);
    NotifyIfChanged(kScore, m_toldScore, m_wnd.m_nScore);
    // The picture that covers the board says what to do: it is read out as it appears.
    if (NotifyIfChanged(kPausePicture, m_toldPaused, m_wnd.m_bPaused) && m_wnd.m_bPaused == 1)
        Announce(kPausePictureText);
    NotifyIfChanged(kSound, m_toldSound, m_wnd.m_bSoundOn);
    ClockChanged();
}

// Runs at every drawing of the time bar, but notifies only when the rounded second differs.
void COrbaAccessible::ClockChanged() {
    if (IsAccessibilityActive())
        NotifyIfChanged(kTimeLeft, m_toldSeconds, SecondsLeft());
}

// Returns whether the value was new. It is stored on every change, so a resume is recorded too,
// although only a pause is read out.
bool COrbaAccessible::NotifyIfChanged(EItem item, int& told, int now) {
    if (told == now)
        return false;
    told = now;
    NotifyAccessibleItemChanged(m_wnd, item);
    return true;
}

// Takes the face directly, not through ToldFace, so the name comes out even if the ball is already
// marked as gone.
void COrbaAccessible::PairRemoved(int first) {
    Announce(std::string("消除一对 ") +
             BallFaceName(m_wnd.m_balls[static_cast<size_t>(first)].m_nFace));
}

void COrbaAccessible::HintShown() {
    const int first = m_wnd.m_nHintFirst, second = m_wnd.m_nHintSecond;
    // A negative cell means there is no hint to tell, and would index outside the board.
    if (first < 0 || second < 0)
        return;
    Announce("提示 " + CellName(first) + "，" + CellName(second));
}

void COrbaAccessible::BoardReshuffled() {
    Announce("无牌可消，已重新洗牌");
}

// The window calls this before it opens the message box, so the status is set while the box is
// still to come.
void COrbaAccessible::LevelCleared() {
    Announce("恭喜您过关");
}

void COrbaAccessible::TimeRanOut() {
    Announce("时间已经耗尽");
}

// The text stays for a client that asks later, so it is kept even while none listens.
void COrbaAccessible::Announce(std::string text) {
    m_status = std::move(text);
    // Not compared with the previous text, so two equal announcements in a row both notify.
    NotifyAccessibleItemChanged(m_wnd, kStatus);
}
