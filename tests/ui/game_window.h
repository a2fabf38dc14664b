#pragma once
// The real main window for tests: on a fixed second, created and shown as the application
// creates it, its hooks recorded as they run, message boxes closed as soon as they open.

#include "ui/orba_wnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>

// The second every test deals its first board in.
inline constexpr std::int64_t kKnownSecond = 1'100'000'000;

class RecordingOrbaWnd : public COrbaWnd {
public:
    explicit RecordingOrbaWnd(IGameClock& clock) : COrbaWnd(clock) {}

    // The hook calls since the last TakeEvents, oldest first ("redraw 17", "sound match", …).
    std::vector<std::string> TakeEvents();
    // Runs just before the path is drawn, after the second ball shows its selection.
    std::function<void()> beforePath;
    // Runs right after the path is drawn and its wait is over, before anything repaints.
    std::function<void()> onPathShown;

protected:
    void RedrawBall(int cell) override;
    void PlayGameSound(EGameSound sound) override;
    void DrawPath(int a, int b) override;
    void InvalidatePlayArea() override;
    void ShowGameMessage(EGameMessage message) override;
    void OpenLeaderboard(int score, int mode) override;
    void StartGameTimer(UINT id, UINT periodMs) override;
    void StopGameTimer(UINT id) override;

private:
    std::vector<std::string> m_events;
};

// A game window on kKnownSecond, created at the position and size the application uses, shown
// and painted once.
struct GameWindow {
    GameWindow();
    ~GameWindow();

    // Runs the pending paint now.
    void Repaint() { wnd.UpdateWindow(); }
    // The client pixel as a colour value.
    COLORREF Pixel(int x, int y);
    void Click(POINT point, UINT message = WM_LBUTTONDOWN);
    void MoveMouse(POINT point);
    void Key(UINT key, bool repeat = false);
    void Command(UINT id);
    void Tick(UINT id) { wnd.SendMessage(WM_TIMER, id); }

    CFixedClock clock{kKnownSecond};
    RecordingOrbaWnd wnd{clock};
    bool exposed = false;
};

// The centre of a cell in client pixels.
POINT CellCentre(int cell);
// The first two neighbours in a row with the same face, as cells; {-1, -1} when none.
std::pair<int, int> FirstNeighbourPair(const COrbaWnd& wnd);
// Takes every ball off the board except the cells listed.
void KeepOnly(COrbaWnd& wnd, std::initializer_list<int> cells);
// The colour value of a pixel of a picture.
COLORREF PicturePixel(const CBitmap& picture, int x, int y);

// Closes every message box as soon as it opens, after running onBox, and keeps its text;
// cancels every dialog.
class BoxCloser : public QObject {
public:
    BoxCloser();
    QStringList texts;
    std::function<void()> onBox;
    // False: the box is left for onBox to end.
    bool closeBoxes = true;

private:
    void CloseOpenBox();
    QTimer m_timer;
};
