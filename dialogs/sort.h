#pragma once
// The leaderboard dialog: the stored top ten in view mode, or, after a qualifying game, the
// table with the new score in its place and a box for the player's name in that row.

#include "components/hover_button.h"
#include "dialogs/sort_accessible.h"
#include "game/sort_mode.h"
#include "platform/wnd/dialog.h"
#include "platform/wnd/edit.h"
#include "platform/wnd/profile.h"

// The command id of the confirm button and the child id of the name box.
inline constexpr UINT ID_SORT_OK = 3;
inline constexpr UINT ID_SORT_NAME = 1;

class CSort : public CDialog {
    DECLARE_DYNAMIC(CSort)

public:
    // A dialog on template IDD_SORT for the main window, with the computer's name (empty when
    // it cannot be read) as the default player name.
    CSort();
    ~CSort() override;

    int m_nMode;              // SORT_VIEW or SORT_ENTRY, set before DoModal
    int m_nNewScore;          // the score to enter; entry mode only
    CEdit m_editName;         // the name box; a window in entry mode only
    CHoverButton m_btnOK;     // the confirm button, command ID_SORT_OK
    int m_nNewRank;           // the new score's rank 1..10, found once at creation
    char m_szDefaultName[16]; // the computer's name: the box's first text, every missing name
    CSortAccessible m_accessible{*this}; // the rows as a screen reader reads them

protected:
    // Entry mode finds the new score's rank once and opens the name box in that row, with the
    // confirm button as the default (Enter saves the name); both modes get the confirm button.
    // The name box and the button are tab stops.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // The face and the entries, read afresh from the store.
    void OnPaint() override;
    // Saves the typed name in entry mode, then ends the dialog as OK does. A name that could
    // not be saved is told in a message box naming the reason, before the dialog ends.
    void OnButtonOK();
    // Esc and the close box: the new entry is dropped, whatever was typed.
    void OnCancel() override;
    // Tells the kept entry what the player types into the name box.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The white table with its frame, rules, header cells, button band, header texts, rank
    // numbers and stars.
    void DrawBackground(CDC* pDC);
    // The stored entries (and the new score in entry mode) in their cells.
    void DrawEntries(CDC& dc);

private:
    void CreateNameBox();
};

// What the player is told when the new entry could not be saved, in the game's words.
const char* UnsavedEntryText(ProfileFailure::Cause cause);

// Opens the leaderboard over the main window: the view for SORT_VIEW, the name entry for any
// other mode when `score` beats the stored tenth score; nothing otherwise. Returns when the
// dialog has closed.
void OpenLeaderboardDialog(int score, int mode);
