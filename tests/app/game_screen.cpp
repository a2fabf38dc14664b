#include "game_screen.h"

#include "platform/gdi/dib.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "tests/support/x_desktop.h"

#include <QTest>

GameScreen::GameScreen() : m_sheet(ParseDib(LoadResourceBytes(ResourceKind::Bitmap, IDB_BALLS))) {}

bool GameScreen::AwaitWindow(int waitMs) {
    // Each look takes a window that is there and viewable: the previous game's window may still
    // be going away while the new one comes.
    const auto viewable = [this] {
        for (const QString& window : WindowsNamed("Vellora")) {
            if (IsViewable(window)) {
                m_window = window;
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(viewable, waitMs))
        return false;
    m_client = WindowRect(m_window);
    return true;
}

Board GameScreen::Read() const {
    return ReadBoard(Screenshot(), m_client.topLeft(), m_sheet);
}

bool GameScreen::ClickCell(int cell) const {
    return Click(m_client.topLeft() + CellCentreOnScreen(cell));
}
