#pragma once
// The game's main window as an end-to-end test sees it on the X server: found by its name
// once it shows, its board read from screenshots against the ball sheet, its cells clicked.

#include "screen_board.h"

#include <QImage>
#include <QRect>
#include <QString>

class GameScreen {
public:
    // Loads the ball sheet the board is read against.
    GameScreen();
    // False when the game's resources hold no ball sheet.
    bool HasSheet() const { return !m_sheet.isNull(); }
    // Waits up to `waitMs` for a window named "Vellora" and then for it to show, and takes it
    // as the main window; false when it never shows.
    bool AwaitWindow(int waitMs);
    const QString& window() const { return m_window; }
    // The client area on the screen, in screen pixels.
    const QRect& client() const { return m_client; }
    Board Read() const;
    bool ClickCell(int cell) const;

private:
    QImage m_sheet;
    QString m_window;
    QRect m_client;
};
