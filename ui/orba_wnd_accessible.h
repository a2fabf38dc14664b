#pragma once
// The main window as a screen reader hears it: the board as a table of named cells, the
// level, the score and the time left as labelled texts, the speaker as a switch, the
// pause picture and a status line that reads out what just happened.

#include "game/orba_game.h"
#include "platform/wnd/accessible.h"

#include <array>
#include <string>

class COrbaWnd;

class COrbaAccessible final : public IAccessibleContent {
public:
    enum EItem { kLevel, kScore, kTimeLeft, kSound, kPausePicture, kStatus, kItemCount };

    // Describes `wnd`, which must outlive it.
    explicit COrbaAccessible(COrbaWnd& wnd) : m_wnd(wnd) {}

    std::string AccessibleTableName() const override;
    int AccessibleTableRows() const override { return kBoardRows; }
    int AccessibleTableColumns() const override { return kBoardColumns; }
    RECT AccessibleTableRect() const override;
    SAccessibleCell AccessibleCell(int row, int column) const override;
    void ActivateAccessibleCell(int row, int column) override;
    int AccessibleItemCount() const override { return kItemCount; }
    SAccessibleItem AccessibleItem(int index) const override;
    void ActivateAccessibleItem(int index) override;

    // The window's notices of change. Without a client each returns at once, so none costs
    // anything on the paint or clock path.
    void BallChanged(int cell);
    // After a repaint was asked for: faces, level, score, pause and sound may all have changed;
    // a pause reads out the pause picture.
    void ScreenMayHaveChanged();
    void ClockChanged();

    // Read out at once: a removed pair, a hint, a reshuffle, a level clear, a time-out.
    void PairRemoved(int first);
    void HintShown();
    void BoardReshuffled();
    void LevelCleared();
    void TimeRanOut();
    // The status line's last text.
    const std::string& Status() const { return m_status; }

    // What a cell reads as: its row, its column and its face, or that it is empty.
    std::string CellName(int cell) const;
    // The clock in whole seconds, rounded up, at the level's pace.
    int SecondsLeft() const;

private:
    void Announce(std::string text);
    // Tells clients of `item` when `now` differs from what they were `told`; true when it did.
    bool NotifyIfChanged(EItem item, int& told, int now);
    std::string Place(int cell) const;

    COrbaWnd& m_wnd;
    std::string m_status;
    // What clients were last told; kept up only while one listens.
    std::array<int, kCellCount> m_toldFaces{};
    int m_toldLevel = -1;
    int m_toldScore = -1;
    int m_toldSeconds = -1;
    int m_toldPaused = -1;
    int m_toldSound = -1;
};
