// The frames a window manager reports, read from _NET_FRAME_EXTENTS in the wire's order (left,
// right, top, bottom), and a modal window placed with them: on an X server of its own without
// a manager, where this program writes the frames itself, each with four different sides.

#include "platform/wnd/dialog_place.h"
#include "platform/wnd/x11_hints.h"
#include "tests/support/x_desktop.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

namespace {

// Writes `wire` (left, right, top, bottom) as the window's reported frame.
bool ReportFrame(const QWidget& window, std::array<std::uint32_t, 4> wire) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_CARDINAL,
                        32, wire.size(), wire.data());
    std::free(atom);
    // A round trip: the server has the property once its answer is back.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return true;
}

} // namespace

using Wire = std::array<std::uint32_t, 4>;
Q_DECLARE_METATYPE(Wire)

class FramePlaceTest : public QObject {
    Q_OBJECT

private slots:
    void theFrameIsReadInTheWiresOrder_data() {
        QTest::addColumn<Wire>("wire");
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("a caption on top") << Wire{5, 9, 30, 7} << QMargins(5, 30, 9, 7);
        QTest::newRow("every side its own") << Wire{1, 2, 3, 4} << QMargins(1, 3, 2, 4);
    }
    void theFrameIsReadInTheWiresOrder() {
        QFETCH(Wire, wire);
        QFETCH(QMargins, frame);
        QWidget window;
        window.winId();
        QCOMPARE(ReportedFrame(window), std::optional<QMargins>());
        QVERIFY(ReportFrame(window, wire));
        QCOMPARE(ReportedFrame(window), std::optional<QMargins>(frame));
    }

    // The owner's frame is 2, 4, 24, 6 and the modal's 5, 9, 30, 7 on the wire; the screen is
    // 800 × 600. The modal's outer frame (255 × 322) is centred on the owner's outer frame, or,
    // where that would leave the screen, pushed back until its right and bottom edges are on
    // the screen's.
    void theModalIsPlacedWithBothFrames_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("centred over the owner") << QRect(100, 100, 300, 200) << QPoint(128, 60);
        QTest::newRow("pushed back onto the work area")
            << QRect(700, 500, 300, 200) << QPoint(799 - 254 + 5, 599 - 321 + 30);
    }
    void theModalIsPlacedWithBothFrames() {
        QFETCH(QRect, owner);
        QFETCH(QPoint, placed);
        QWidget ownerWindow;
        ownerWindow.setGeometry(owner);
        ownerWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ownerWindow));
        QCOMPARE(ownerWindow.geometry(), owner);
        QVERIFY(ReportFrame(ownerWindow, {2, 4, 24, 6}));
        QWidget modal;
        modal.resize(241, 285);
        modal.winId();
        QVERIFY(ReportFrame(modal, {5, 9, 30, 7}));
        PlaceModal(modal, &ownerWindow);
        QCOMPARE(modal.geometry(), QRect(placed, QSize(241, 285)));
    }
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<FramePlaceTest>(argc, argv, "800x600x24");
}

#include "frame_place_test.moc"
