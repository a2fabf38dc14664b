/*
 * Puts the game's main window under a test's control: GameWindow creates and shows it, then sends
 * it the messages that mouse, keys and commands would cause. RecordingOrbaWnd notes a call as text
 * before handing it to COrbaWnd, so a call made from within another appears after it. BoxCloser
 * works from a timer, because a modal box holds up the code that opened it until someone answers.
 */
#include "game_window.h"

#include "platform/gdi/gdi_qt.h"
#include "platform/wnd/dialog.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/wnd_qt.h"
#include "res/resource.h"
#include "tests/support/colours.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

std::vector<std::string> RecordingOrbaWnd::TakeEvents() {
    return std::exchange(m_events, {});
}

void RecordingOrbaWnd::RedrawBall(int cell) {
    m_events.push_back("redraw " + std::to_string(cell));
    COrbaWnd::RedrawBall(cell);
}

void RecordingOrbaWnd::PlayGameSound(EGameSound sound) {
    m_events.push_back(std::string("sound ") + GameSoundRow(sound).name);
    COrbaWnd::PlayGameSound(sound);
}

void RecordingOrbaWnd::DrawPath(int a, int b) {
    m_events.push_back("path " + std::to_string(a) + " " + std::to_string(b));
    // Both hooks are optional. This one runs with the event noted but nothing drawn yet, the other
    // once the base class's DrawPath has returned.
    if (beforePath)
        beforePath();
    COrbaWnd::DrawPath(a, b);
    if (onPathShown)
        onPathShown();
}

void RecordingOrbaWnd::InvalidatePlayArea() {
    m_events.push_back("invalidate");
    COrbaWnd::InvalidatePlayArea();
}

void RecordingOrbaWnd::ShowGameMessage(EGameMessage message) {
    // Anything other than LevelClear is recorded as "box timeout".
    m_events.push_back(message == EGameMessage::LevelClear ? "box level" : "box timeout");
    COrbaWnd::ShowGameMessage(message);
}

void RecordingOrbaWnd::OpenLeaderboard(int score, int mode) {
    m_events.push_back("leaderboard " + std::to_string(score) + " " + std::to_string(mode));
    COrbaWnd::OpenLeaderboard(score, mode);
}

void RecordingOrbaWnd::StartGameTimer(UINT id, UINT periodMs) {
    m_events.push_back("start " + std::to_string(id) + " " + std::to_string(periodMs));
    COrbaWnd::StartGameTimer(id, periodMs);
}

void RecordingOrbaWnd::StopGameTimer(UINT id) {
    m_events.push_back("stop " + std::to_string(id));
    COrbaWnd::StopGameTimer(id);
}

GameWindow::GameWindow() {
    WNDCLASS wc;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hIcon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
    wc.lpszClassName = kMainWindowClass;
    AfxRegisterClass(&wc);
    wnd.CreateEx(0, kMainWindowClass, kGameCaption, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 10,
                 10, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr);
    wnd.ShowWindow(SW_SHOWNORMAL);
    exposed = QTest::qWaitForWindowExposed(WidgetOf(&wnd));
    Repaint();
    // Drops what creating, showing and painting recorded, so a test starts with an empty list.
    wnd.TakeEvents();
}

GameWindow::~GameWindow() {
    wnd.DestroyWindow();
}

COLORREF GameWindow::Pixel(int x, int y) {
    return PixelAt(ClientImageOf(wnd), x, y);
}

void GameWindow::Click(POINT point, UINT message) {
    wnd.SendMessage(message, MK_LBUTTON,
                    MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void GameWindow::MoveMouse(POINT point) {
    wnd.SendMessage(WM_MOUSEMOVE, 0,
                    MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void GameWindow::Key(UINT key, bool repeat) {
    // Bit 30 says that the key was already down and the low word is the repeat count, so a repeat
    // sends 0x40000001.
    wnd.SendMessage(WM_KEYDOWN, key, repeat ? LPARAM(1) << 30 | 1 : 1);
}

void GameWindow::Command(UINT id) {
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED));
}

POINT CellCentre(int cell) {
    // Sixteen cells to a row, each 42 × 48: cell 17 is column 1, row 1, with its centre at (108,
    // 154).
    return {45 + 42 * (cell % 16) + 21, 82 + 48 * (cell / 16) + 24};
}

std::pair<int, int> FirstNeighbourPair(const COrbaWnd& wnd) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        // The last column is left out because its next cell begins the row below. Only faces are
        // compared, not whether the balls are alive.
        if (cell % 16 != 15 && wnd.m_balls[cell].m_nFace == wnd.m_balls[cell + 1].m_nFace)
            return {cell, cell + 1};
    }
    // Not usable as cell indices, so callers check for it first.
    return {-1, -1};
}

void KeepOnly(COrbaWnd& wnd, std::initializer_list<int> cells) {
    for (CBall& ball : wnd.m_balls)
        ball.m_bAlive = 0;
    for (int cell : cells)
        wnd.m_balls[cell].m_bAlive = 1;
}

COLORREF PicturePixel(const CBitmap& picture, int x, int y) {
    return PixelAt(*BitmapImage(picture), x, y);
}

BoxCloser::BoxCloser() {
    connect(&m_timer, &QTimer::timeout, this, &BoxCloser::CloseOpenBox);
    m_timer.start(10);
}

void BoxCloser::CloseOpenBox() {
    QWidget* modal = QApplication::activeModalWidget();
    // The leaderboard a time-out opens is cancelled, which saves nothing.
    if (auto* dialog = dynamic_cast<CDialog*>(modal ? WndOfWidget(modal) : nullptr)) {
        if (modal->isVisible())
            dialog->EndDialog(IDCANCEL);
        return;
    }
    // Becomes null if the box is deleted while onBox runs, hence the second check before accept.
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->isVisible() || texts.contains(box->text()))
        return;
    // Noted before onBox runs, so that a timer tick during the hook, or while the box stays open,
    // finds the text and returns.
    texts << box->text();
    if (onBox)
        onBox();
    if (closeBoxes && box)
        box->accept();
}
