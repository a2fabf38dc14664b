#pragma once
// The complete rules of the game: the board and its deal, the path finder, the gravity
// shift, levels, clock and score, hints and the dead-board reshuffle. The main window
// derives from this class, so the rule state stays its members; everything the rules
// show, sound, open, time or focus is a hook that the window (or a test) implements.

#include "base/types.h"
#include "game/ball.h"
#include "game/game_clock.h"
#include "game/game_sound.h"
#include "game/play_recorder.h"
#include "game/random.h"
#include "game/sort_mode.h"
#include "game/time_bar.h"

#include <array>

inline constexpr int kBoardColumns = 16;
inline constexpr int kBoardRows = 9;
inline constexpr int kCellCount = kBoardColumns * kBoardRows;
inline constexpr int kCellWidth = 42;
inline constexpr int kCellHeight = 48;
inline constexpr int kMaxFaces = 36;

inline constexpr UINT TIMER_CLOCK = 2004;
inline constexpr UINT TIMER_FLASH = 2005;
inline constexpr UINT kClockPeriodMs = 100;
inline constexpr UINT kFlashPeriodMs = 200;
inline constexpr int kFlashTicks = 8;

inline constexpr int kStartScore = 1000;
inline constexpr int kFullClock = 10000;
inline constexpr int kPairScore = 100;

enum class EGameMessage { LevelClear, TimeOut };

class COrbaGame {
public:
    // The clock seeds the deals and reshuffles; it must outlive the game.
    explicit COrbaGame(IGameClock& clock);
    virtual ~COrbaGame() = default;

    COrbaGame(const COrbaGame&) = delete;
    COrbaGame& operator=(const COrbaGame&) = delete;

    // Board and balls.
    int DealBoard();
    int Reshuffle();
    int IsBoardEmpty();
    // The cell under a client point, or -1 outside the board.
    int CellFromPoint(POINT pt) const;

    // Path finder over the board and the free lanes just outside it.
    int IsLineClear(int c1, int r1, int c2, int r2);
    int IsBlocked(int c, int r);
    int FindPath(int a, int b);

    // Gravity shift of the level's mode.
    int ApplyShift();

    // Levels, clock and score.
    int SetupLevel();
    void OnStartGame();
    void OnPause();
    void TryPair(int cell);
    void ClearLevel();
    void ClockTick();
    void TimeOut();

    // Hints and the dead board.
    int HasNoMove();
    int ShowHint();
    void FlashTick();
    void ResolveDeadBoard();

    // Input steps that touch only rule state: the hint command and the right-button cancel.
    void OnHint();
    void CancelSelection();

    // Tells `recorder` (null: nobody) of every input operation and dialog from now on; it
    // must outlive the game or be replaced first.
    void SetRecorder(IPlayRecorder* recorder) { m_pRecorder = recorder; }
    IPlayRecorder* Recorder() const { return m_pRecorder; }

    // Board.
    std::array<CBall, kCellCount> m_balls;
    int m_nFaces = 18;
    int m_nSelCell = -1;
    int m_nHoverCell = -1;
    RECT m_rcBoard{45, 82, 45 + kBoardColumns* kCellWidth, 82 + kBoardRows* kCellHeight};

    // The last path found: its corners as (column, row) and its number of segments.
    POINT m_ptCorner1{};
    POINT m_ptCorner2{};
    int m_nSegments = 1;

    // Game state.
    int m_nLevel = 1;
    int m_nScore = kStartScore;
    CTimeBar m_timeBar;
    int m_nTimeStep = 0;
    int m_nPairBonus = 0;
    int m_nHintPenalty = 0;
    int m_nShiftMode = 0;
    COLORREF m_crBack = RGB(255, 255, 255);
    int m_bPaused = 0;
    int m_nFlashCount = 0;
    int m_nHintFirst = -1;
    int m_nHintSecond = -1;

protected:
    // Draws one cell at once from its current fields (an empty cell draws nothing).
    virtual void RedrawBall(int cell) = 0;
    // Starts a sound and returns at once.
    virtual void PlayGameSound(EGameSound sound) = 0;
    // Shows the path FindPath(a, b) recorded and returns after 200 ms.
    virtual void DrawPath(int a, int b) = 0;
    // Marks the play area for a later repaint from the current state.
    virtual void InvalidatePlayArea() = 0;
    // Draws the clock at once, lowering a value above the full clock first.
    virtual void DrawTimeBar() = 0;
    // Shows a modal message box and returns when the player closes it.
    virtual void ShowGameMessage(EGameMessage message) = 0;
    // Shows the leaderboard modally; name entry happens only for a qualifying score.
    virtual void OpenLeaderboard(int score, int mode) = 0;
    // Starts (or restarts the period of) a timer of the main window.
    virtual void StartGameTimer(UINT id, UINT periodMs) = 0;
    virtual void StopGameTimer(UINT id) = 0;
    // Gives the main window the keyboard focus.
    virtual void FocusMainWindow() = 0;
    // The dead-board loop has given the balls new faces; the screen follows with the next
    // repaint.
    virtual void BoardReshuffled() {}
    // A hint was charged and its pair, m_nHintFirst and m_nHintSecond, starts to flash.
    virtual void HintTaken() {}
    // The balls of `first` and `second` have left the board (their faces stay readable); the
    // path joining them is drawn next.
    virtual void PairRemoved(int /*first*/, int /*second*/) {}

private:
    struct SPair {
        int first = -1;
        int second = -1;
    };
    using Arrangement = std::array<int, kCellCount>;

    void SeedFromClock();
    // The rules' own dialogs, told to the recorder as open while they run.
    void ShowRecordedMessage(EGameMessage message);
    void OpenRecordedLeaderboard(int score, int mode);
    // What a level clear and a time-out share. First the clock stops, pause is refused from
    // now on, and the sound and the message box tell the player; after the level and score
    // are set, the level starts and pause works again.
    void ShowLevelEnd(EGameSound sound, EGameMessage message);
    void StartLevelAfterEnd();
    void RemovePair(int first, int second);
    void SelectOnly(int cell);
    SPair FindJoinablePair();
    bool HasFreeSide(int cell) const;
    void SlideBall(int column, int row, int dc, int dr);
    void MoveBall(int from, int to);
    Arrangement FacesOnBoard() const;
    bool SomeFaceRepeats() const;
    void ToggleFlash(int cell);

    IGameClock& m_clock;
    CRandom m_random;
    IPlayRecorder* m_pRecorder = nullptr;
    // True from the stopped clock of a level clear or time-out until the next level starts.
    bool m_bLevelEnding = false;
};
