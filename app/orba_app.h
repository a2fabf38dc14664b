#pragma once
// The application object: registers the main window's class, creates the one game window
// centred on the screen and owns its object until the program ends.

#include "app/font_check.h"
#include "platform/wnd/app.h"
#include "record/record_file.h"

#include <memory>
#include <optional>

class COrbaWnd;

class COrbaApp : public CWinApp {
public:
    // Named "MyOrba" whatever the program file is called, so that the `vellora` command and
    // any renamed copy keep the message boxes' caption and the player's leaderboard in
    // Orba_2004/MyOrba.conf.
    COrbaApp();
    // Deletes the window object, unless ExitInstance did.
    ~COrbaApp() override;

    // TRUE once the game window exists and is shown; FALSE, after a message box, when its
    // class cannot be registered or the window cannot be created.
    BOOL InitInstance() override;
    // Notes where the hover frame ended up in the recording, if there is one; then deletes the
    // window object, whose members remove the tray icon.
    int ExitInstance() override;

    // Records the game into `file` from the first deal on; before InitInstance.
    void RecordInto(std::unique_ptr<CRecordFile> file);

    COrbaWnd* m_pGameWnd = nullptr;

protected:
    // Makes the window object; a test may give it a clock of its own.
    virtual COrbaWnd* NewGameWindow();

private:
    BOOL RegisterGameClass();
    BOOL CreateGameWindow();

    std::unique_ptr<CRecordFile> m_pRecordFile;
    // Over before the Qt application goes: ExitInstance ends it.
    std::optional<CChineseFontCheck> m_fontCheck;
};

// The top-left corner of the 780 × 576 window on a screen of that size: centred
// horizontally and 15 pixels above the vertical centre, halves truncated toward zero.
POINT MainWindowOrigin(int screenWidth, int screenHeight);
