/*
 * Finds the game's window once, keeps its id and rectangle, and turns board reads and cell clicks
 * into screen positions from them, so AwaitWindow has to succeed first.
 */
#include "game_screen.h"

#include "platform/gdi/dib.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "tests/support/x_desktop.h"

#include <QTest>

GameScreen::GameScreen() : m_sheet(ParseDib(LoadResourceBytes(ResourceKind::Bitmap, IDB_BALLS))) {}

bool GameScreen::AwaitWindow(int waitMs) {
    if (!QTest::qWaitFor([] { return !WindowsNamed("Vellora").isEmpty(); }, waitMs))
        return false;
    m_window = WindowsNamed("Vellora").first();
    if (!QTest::qWaitFor([this] { return IsViewable(m_window); }, waitMs))
        return false;
    // Measured only here: a window moved later would still be read and clicked at its old place.
    m_client = WindowRect(m_window);
    return true;
}

Board GameScreen::Read() const {
    return ReadBoard(Screenshot(), m_client.topLeft(), m_sheet);
}

bool GameScreen::ClickCell(int cell) const {
    return Click(m_client.topLeft() + CellCentreOnScreen(cell));
}
