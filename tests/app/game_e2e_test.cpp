// The built game on an X server of its own with a notification area (trayer), played as a
// player would: the board read from screenshots cell by cell against the ball sheet, a pair
// clicked away, the boss key hiding the window to the tray, the tray menu bringing it back,
// and the exit chosen from the tray menu while the time-out box is open.

#include "game/headless_game.h"
#include "platform/gdi/dib.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "x_session.h"

#include <array>

#include <QApplication>
#include <QTest>

namespace {

using Board = std::array<int, kCellCount>; // the face in each cell, -1 for none

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kWait = 20000;

// True when the cell at (x, y) of the screenshot shows face f of the sheet in either look. The
// outer four pixels are left out: they carry the frame and the hover rings.
bool ShowsFace(const QImage& shot, int x, int y, const QImage& sheet, int face) {
    for (int look = 0; look < 2; ++look) {
        bool same = true;
        for (int dy = 4; dy < 44 && same; ++dy)
            for (int dx = 4; dx < 38 && same; ++dx)
                same = shot.pixel(x + dx, y + dy) == sheet.pixel(look * 42 + dx, face * 48 + dy);
        if (same)
            return true;
    }
    return false;
}

Board ReadBoard(const QImage& shot, QPoint client, const QImage& sheet) {
    Board board;
    board.fill(-1);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int x = client.x() + 45 + 42 * (cell % 16), y = client.y() + 82 + 48 * (cell / 16);
        for (int face = 0; face < kMaxFaces && board[cell] < 0; ++face)
            if (ShowsFace(shot, x, y, sheet, face))
                board[cell] = face;
    }
    return board;
}

int CountBalls(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](int f) { return f >= 0; }));
}

} // namespace

class GameE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_sheet = ParseDib(LoadResourceBytes(ResourceKind::Bitmap, IDB_BALLS));
        QVERIFY(!m_sheet.isNull());
        StartChild(m_trayer, "trayer",
                   {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "64",
                    "--height", "32"});
        QTRY_VERIFY_WITH_TIMEOUT(!WindowsNamed("panel").isEmpty(), kWait);
        m_panel = WindowRect(WindowsNamed("panel").first());
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM);
        QTRY_VERIFY_WITH_TIMEOUT(!WindowsNamed("Vellora").isEmpty(), kWait);
        m_window = WindowsNamed("Vellora").first();
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_window), kWait);
        m_client = WindowRect(m_window);
        QCOMPARE(m_client.size(), QSize(774, 544));
    }

    void theBoardIsReadFromTheScreen() {
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(Read()), kCellCount, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(WindowsInside(m_panel, "MyOrba").size(), 1, kWait);
    }

    void aClickedPairVanishes() {
        const Board before = Read();
        CFixedClock clock(0);
        CHeadlessGame rules(clock);
        for (int cell = 0; cell < kCellCount; ++cell)
            rules.m_balls[cell].m_nFace = before[cell];
        rules.ShowHint();
        const int a = rules.m_nHintFirst, b = rules.m_nHintSecond;
        QVERIFY2(a >= 0, "the dealt board has no move");
        QVERIFY(ClickCell(a));
        QVERIFY(ClickCell(b));
        QTRY_VERIFY_WITH_TIMEOUT(Read()[a] < 0 && Read()[b] < 0, kWait);
        const Board after = Read();
        QCOMPARE(CountBalls(after), kCellCount - 2);
    }

    void spaceHidesTheWindowAndTheIconStays() {
        QVERIFY(Xdotool({"key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_window), kWait);
        QCOMPARE(WindowsInside(m_panel, "MyOrba").size(), 1);
    }

    void theTrayMenuShowsTheWindowAgain() {
        QVERIFY(ChooseFromTrayMenu("s"));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_window), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(Read()), kCellCount - 2, kWait);
    }

    void exitFromTheTrayMenuWhileTheTimeOutBoxIsOpen() {
        // Each hint costs 400 of the 10000 units: 26 of them leave the clock below zero.
        const QPoint topBar = m_client.topLeft() + QPoint(300, 100);
        QVERIFY(Xdotool({"mousemove", QString::number(topBar.x()), QString::number(topBar.y())}));
        QVERIFY(Xdotool({"key", "--delay", "40", "--repeat", "26", "t"}));
        QTRY_VERIFY_WITH_TIMEOUT(WindowsNamed("Vellora").size() >= 2, kWait);
        QVERIFY(ChooseFromTrayMenu("q"));
        QProcess& game = m_game->process();
        QTRY_VERIFY_WITH_TIMEOUT(game.state() == QProcess::NotRunning, kWait);
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WindowsInside(m_panel, "MyOrba").isEmpty(), kWait);
    }

    void cleanupTestCase() {
        m_game.reset();
        StopChild(m_trayer);
    }

private:
    Board Read() { return ReadBoard(Screenshot(), m_client.topLeft(), m_sheet); }

    bool ClickCell(int cell) {
        const QPoint at =
            m_client.topLeft() + QPoint(45 + 42 * (cell % 16) + 21, 82 + 48 * (cell / 16) + 24);
        return Xdotool(
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    // Opens the icon's menu with the right button and picks the item by its mnemonic, once
    // the menu has changed the screen.
    bool ChooseFromTrayMenu(const QString& mnemonic) {
        const QStringList icons = WindowsInside(m_panel, "MyOrba");
        if (icons.size() != 1)
            return false;
        const QPoint centre = WindowRect(icons.first()).center();
        const QImage before = Screenshot();
        if (!Xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                      "click", "3"}))
            return false;
        if (!QTest::qWaitFor([&] { return Screenshot() != before; }, kWait))
            return false;
        QTest::qWait(100);
        return Xdotool({"key", mnemonic});
    }

    QImage m_sheet;
    QProcess m_trayer;
    QRect m_panel;
    std::unique_ptr<GameProcess> m_game;
    QString m_window;
    QRect m_client;
};

int main(int argc, char** argv) {
    XServer server;
    const QString display = server.Start(QString("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight));
    if (display.isEmpty())
        return 1;
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orba-no-bus");
    QApplication app(argc, argv);
    GameE2E test;
    return QTest::qExec(&test, argc, argv);
}

#include "game_e2e_test.moc"
