/*
 * Follows which X window owns the notification area's selection and passes each change to a
 * callback. The constructor looks up the current owner; from then on the event filter feeds
 * manager announcements and window destructions to the owner rules, which decide whether anything
 * changed. Every new owner must also be followed, because its destruction is reported only once
 * structure events are selected on it.
 */
#include "platform/shell/tray_watch.h"

#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include <QGuiApplication>

TrayOwnerRules::Change TrayOwnerRules::Announced(std::uint32_t selection,
                                                 std::uint32_t watchedSelection,
                                                 std::uint32_t owner) {
    // With no owner, an announcement of window 7 gives Appeared and a repeat of it None; window 9
    // then gives Appeared again, with no Gone between.
    if (selection != watchedSelection || owner == 0 || owner == owner_)
        return Change::None;
    owner_ = owner;
    return Change::Appeared;
}

TrayOwnerRules::Change TrayOwnerRules::Destroyed(std::uint32_t window) {
    // After a takeover from 7 to 9, the late destruction of 7 does not match and leaves 9 in
    // place.
    if (owner_ == 0 || window != owner_)
        return Change::None;
    owner_ = 0;
    return Change::Gone;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    // The 0 asks the server to create a missing atom, so the name can be watched before any
    // notification area has used it. The reply is allocated by xcb and must be freed here.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return owner;
}

// Adds `mask` to the events this connection selects on `window`, keeping what Qt selected.
void AddEventMask(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    // No reply comes when the window has already gone, and then there is nothing to select on.
    if (reply == nullptr)
        return;
    const std::uint32_t selected = reply->your_event_mask;
    std::free(reply);
    if ((selected & mask) == mask)
        return;
    // Setting the mask replaces this connection's whole selection on the window, so the bits
    // already there must be sent along or Qt would lose its events.
    const std::uint32_t value = selected | mask;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &value);
    xcb_flush(connection);
}

// The screen of DISPLAY (":0.1" names screen 1), the one Qt's windows are on.
int DefaultScreenNumber() {
    const char* display = std::getenv("DISPLAY");
    const std::string name = display != nullptr ? display : "";
    const auto colon = name.rfind(':');
    const auto dot = name.rfind('.');
    // A dot before the colon belongs to the host part: "a.b:0" gives screen 0, while "a.b:0.1"
    // gives 1.
    if (colon == std::string::npos || dot == std::string::npos || dot < colon)
        return 0;
    return std::atoi(name.c_str() + dot + 1);
}

} // namespace

NotificationAreaWatch::NotificationAreaWatch(Notify notify) : notify_(std::move(notify)) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    auto* connection = x11 ? x11->connection() : nullptr;
    // Without an X11 connection the members stay unset and the filter ignores every event.
    if (connection == nullptr)
        return;
    connection_ = connection;
    const int screen = DefaultScreenNumber();
    selection_ = Atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
    manager_ = Atom(connection, "MANAGER");
    // A starting notification area announces itself to the root window's structure listeners.
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A screen number past the last one runs the iterator out, and no root window is selected on.
    for (int n = 0; n < screen && roots.rem > 0; ++n)
        xcb_screen_next(&roots);
    if (roots.rem > 0)
        AddEventMask(connection, roots.data->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // Asked only after the root's events are selected: an area starting in between is then found
    // here, announced later, or both, and the rules drop the repeat.
    rules_ = TrayOwnerRules(SelectionOwner(connection, selection_));
    FollowOwner();
}

void NotificationAreaWatch::FollowOwner() {
    if (rules_.owner() != 0)
        AddEventMask(static_cast<xcb_connection_t*>(connection_), rules_.owner(),
                     XCB_EVENT_MASK_STRUCTURE_NOTIFY);
}

bool NotificationAreaWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                              qintptr*) {
    if (connection_ == nullptr || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    TrayOwnerRules::Change change = TrayOwnerRules::Change::None;
    // The top bit marks events sent by another client, as manager announcements are; it is masked
    // off so that they match.
    switch (event->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE: {
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // The 32-bit view of the data holds only for format 32; item 1 is the selection and item 2
        // its new owner.
        if (client->type == manager_ && client->format == 32)
            change = rules_.Announced(client->data.data32[1], selection_, client->data.data32[2]);
        if (change == TrayOwnerRules::Change::Appeared)
            FollowOwner();
        break;
    }
    case XCB_DESTROY_NOTIFY:
        change = rules_.Destroyed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
        break;
    default:
        break;
    }
    if (change != TrayOwnerRules::Change::None)
        notify_(change);
    // The event is left for Qt and the other filters, even when it changed the owner.
    return false;
}
