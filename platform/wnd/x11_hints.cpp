/*
 * Exchanges properties with the window manager over Qt's own xcb connection: allowed actions and
 * urgency are written, frame size and active window are read. Without an X11 connection or a
 * native window, nothing is written and the reads give nullopt. Two helper objects live as
 * children of the window: one writes the action hints again at each show, the other calls back
 * when a watched property changes. The callback carries no value, so the caller reads it with the
 * matching Reported function.
 */
#include "platform/wnd/x11_hints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace {

// Motif window manager hints: which of their fields count, and the bits of two of them.
constexpr std::uint32_t kMwmFunctions = 1;
constexpr std::uint32_t kMwmDecorations = 2;
constexpr std::uint32_t kFuncResize = 2;
constexpr std::uint32_t kFuncMove = 4;
constexpr std::uint32_t kFuncMinimize = 8;
constexpr std::uint32_t kFuncMaximize = 16;
constexpr std::uint32_t kFuncClose = 32;
constexpr std::uint32_t kDecorBorder = 2;
constexpr std::uint32_t kDecorResizeHandle = 4;
constexpr std::uint32_t kDecorTitle = 8;
constexpr std::uint32_t kDecorMenu = 16;
constexpr std::uint32_t kDecorMinimize = 32;
constexpr std::uint32_t kDecorMaximize = 64;

// WM_HINTS: nine 32-bit fields, the first the flags; the urgency flag.
constexpr std::size_t kWmHintsFields = 9;
constexpr std::uint32_t kUrgencyHint = 256;

// Null without an application or on a platform other than X11. The connection belongs to Qt and
// must not be closed here.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's answer. The 0 in the request has the server create an atom that does not
// exist yet, so XCB_ATOM_NONE comes back only when the request fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::char_traits<char>::length(name));
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The window's native id once Qt has one; 0 before, or for a window that is not top-level.
xcb_window_t NativeWindow(const QWidget& window) {
    // The created attribute is tested before winId(), because winId() would itself force a native
    // window into being.
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return 0;
    return static_cast<xcb_window_t>(window.winId());
}

// The root of the first screen the server lists.
xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Up to `count` 32-bit values of the window's property; empty when it is not set.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, std::uint32_t count) {
    // The request counts its length in 32-bit units, which is why `count` goes in unchanged.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, count),
        nullptr);
    std::vector<std::uint32_t> values;
    // A property that is not set comes back with format 0, and one of 8 or 16-bit items is ignored
    // as well. The value length is in bytes: four frame extents are 16 bytes, 16 / 4 = 4 values.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Moving, the border, the title and the menu are always granted; the rest follows `actions`. With
// only close and minimize set, functions are 4 + 32 + 8 = 44 and decorations 2 + 8 + 16 + 32 = 58.
void SetMotifHints(QWidget& window, WindowActions actions) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = NativeWindow(window);
    if (!connection || !id)
        return;
    std::uint32_t functions = kFuncMove;
    std::uint32_t decorations = kDecorBorder | kDecorTitle | kDecorMenu;
    if (actions.close)
        functions |= kFuncClose;
    if (actions.minimize) {
        functions |= kFuncMinimize;
        decorations |= kDecorMinimize;
    }
    if (actions.maximize) {
        functions |= kFuncMaximize;
        decorations |= kDecorMaximize;
    }
    if (actions.resize) {
        functions |= kFuncResize;
        decorations |= kDecorResizeHandle;
    }
    // The first field marks only functions and decorations as valid, so the two trailing zeros are
    // not read as settings.
    const std::array<std::uint32_t, 5> hints{kMwmFunctions | kMwmDecorations, functions,
                                             decorations, 0, 0};
    const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, hints.size(),
                        hints.data());
    // xcb only buffers the request; without the flush it would wait for whatever is sent next.
    xcb_flush(connection);
}

// Applies the hints when the window is shown: Qt has made the native window by then and maps
// it only afterwards, and it writes its own Motif hints whenever it makes one.
class ActionsKeeper : public QObject {
public:
    // The window owns the keeper as its child, so the two go together and no caller has to delete
    // it.
    ActionsKeeper(QWidget& window, WindowActions actions) : QObject(&window), m_actions(actions) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed on the window alone, which makes the cast of `watched` valid.
        if (event->type() == QEvent::Show)
            SetMotifHints(static_cast<QWidget&>(*watched), m_actions);
        // False lets the widget handle the event as usual.
        return false;
    }

private:
    WindowActions m_actions;
};

// Watches the X events for a new value of one property on one window (the top-level `window`'s
// own, or the root window with `onRoot`); lives as the window's child.
class PropertyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    PropertyWatch(QWidget& window, std::function<void()> changed, xcb_atom_t atom, bool onRoot)
        : QObject(&window), m_window(window), m_changed(std::move(changed)), m_atom(atom),
          m_onRoot(onRoot) {
        // A native filter is application-wide: it is handed the X events of all windows, hence the
        // check of both atom and window below.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyWatch() override {
        // The application object may be gone before the window is.
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event another client sent with SendEvent; masking it off leaves the
        // plain event type.
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        // Queued so that the callback runs from the event loop and not inside Qt's event
        // filtering. With `this` as context, the call is dropped if the watch is deleted first.
        if (notify->atom == m_atom && notify->window == Watched())
            QMetaObject::invokeMethod(
                this, [this] { m_changed(); }, Qt::QueuedConnection);
        return false;
    }

private:
    // Looked up for each event, since Qt can give the widget a new native window. While there is
    // none the id is 0, which matches no event.
    xcb_window_t Watched() const {
        if (!m_onRoot)
            return NativeWindow(m_window);
        xcb_connection_t* connection = Connection();
        return connection ? RootWindow(connection) : 0;
    }

    QWidget& m_window;
    std::function<void()> m_changed;
    xcb_atom_t m_atom;
    bool m_onRoot;
};

} // namespace

void KeepWindowActions(QWidget& window, WindowActions actions) {
    new ActionsKeeper(window, actions);
    // A window already on screen gets no show event now, so its hints are written at once.
    if (window.isVisible())
        SetMotifHints(window, actions);
}

std::optional<QMargins> ReportedFrame(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = NativeWindow(window);
    if (!connection || !id)
        return std::nullopt;
    const std::vector<std::uint32_t> extents =
        Property(connection, id, Atom(connection, "_NET_FRAME_EXTENTS"), 4);
    // Anything but four values means that no usable frame was reported. As an example, 4, 5, 30, 6
    // becomes QMargins(4, 30, 5, 6), because QMargins takes left, top, right, bottom.
    if (extents.size() != 4)
        return std::nullopt;
    // The order on the wire: left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

std::optional<bool> ReportedActive(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = NativeWindow(window);
    if (!connection || !id)
        return std::nullopt;
    const std::vector<std::uint32_t> active =
        Property(connection, RootWindow(connection), Atom(connection, "_NET_ACTIVE_WINDOW"), 1);
    // No answer and no active window both give nullopt; false is kept for the case that another
    // window is active.
    if (active.empty() || active[0] == XCB_WINDOW_NONE)
        return std::nullopt;
    return active[0] == id;
}

void OnFrameReported(QWidget& window, std::function<void()> changed) {
    if (xcb_connection_t* connection = Connection())
        new PropertyWatch(window, std::move(changed), Atom(connection, "_NET_FRAME_EXTENTS"),
                          false);
}

// The active window is a property of the root window, so the watch is set there; `window` only
// owns it.
void OnActiveReported(QWidget& window, std::function<void()> changed) {
    if (xcb_connection_t* connection = Connection())
        new PropertyWatch(window, std::move(changed), Atom(connection, "_NET_ACTIVE_WINDOW"), true);
}

void SetUrgent(QWidget& window, bool urgent) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = NativeWindow(window);
    if (!connection || !id)
        return;
    // The property is replaced as a whole, so its present fields are read first and written back
    // with just the urgency bit changed.
    std::vector<std::uint32_t> hints = Property(connection, id, XCB_ATOM_WM_HINTS, kWmHintsFields);
    // A missing or short property is filled up with zeros, whose flags mark no field as set.
    hints.resize(kWmHintsFields, 0);
    // Flags of 3 become 259 when urgent and 3 again afterwards.
    hints[0] = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, hints.size(), hints.data());
    xcb_flush(connection);
}
