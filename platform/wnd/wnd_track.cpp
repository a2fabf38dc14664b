/*
 * Keeps a window's requests for hover and leave messages, and sets the mouse cursor through Qt. A
 * tracking request only sets flags in the window's state and, for a hover, starts a single-shot
 * timer that ends in HoverElapsed.
 */
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_bridge.h"
#include "platform/wnd/wnd_qt.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

namespace {

// The desktop's hover time when the request asks for the default.
constexpr int kDefaultHoverMs = 400;

bool PointerInside(QWidget& widget) {
    return widget.underMouse() || widget.rect().contains(widget.mapFromGlobal(QCursor::pos()));
}

void StartHoverTimer(CWnd& wnd, WndState& state, DWORD hoverTime) {
    // One timer serves the window and is made on first use; starting it again restarts the wait,
    // so a new request replaces the old one.
    if (!state.hoverTimer) {
        state.hoverTimer = std::make_unique<QTimer>();
        state.hoverTimer->setSingleShot(true);
        QObject::connect(state.hoverTimer.get(), &QTimer::timeout,
                         [&wnd] { WndBridge::HoverElapsed(wnd); });
    }
    const int ms = hoverTime == HOVER_DEFAULT ? kDefaultHoverMs : static_cast<int>(hoverTime);
    state.hoverTimer->start(ms);
}

} // namespace

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
    if (!lpEventTrack || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT) ||
        !lpEventTrack->hwndTrack)
        return FALSE;
    CWnd& wnd = *lpEventTrack->hwndTrack;
    WndState& state = WndBridge::State(wnd);
    QWidget* widget = state.widget;
    if (!widget)
        return FALSE;
    const DWORD flags = lpEventTrack->dwFlags;
    // Cancelling clears only the flags named; a hover timer already started still runs out and
    // calls HoverElapsed.
    if (flags & TME_CANCEL) {
        if (flags & TME_HOVER)
            state.hoverRequested = false;
        if (flags & TME_LEAVE)
            state.leaveRequested = false;
        return TRUE;
    }
    const bool inside = PointerInside(*widget);
    if (flags & TME_LEAVE) {
        // With the pointer already outside there is no leave to wait for, so the message is posted
        // at once and the request is not kept.
        state.leaveRequested = inside;
        if (!inside)
            wnd.PostMessage(WM_MOUSELEAVE);
    }
    // A hover request made with the pointer outside is dropped, though the call still returns
    // TRUE.
    if ((flags & TME_HOVER) && inside) {
        state.hoverRequested = true;
        StartHoverTimer(wnd, state, lpEventTrack->dwHoverTime);
    }
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
    static HICON__& arrow = *new HICON__{QIcon(), Qt::ArrowCursor, true}; // never destroyed
    if (hInstance || lpCursorName != IDC_ARROW)
        return nullptr;
    return &arrow;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    static HCURSOR current = nullptr;
    CWnd* wnd = WndBridge::Current();
    QWidget* target = wnd ? WidgetOf(wnd) : QApplication::activeWindow();
    // A null cursor hides the pointer over the target.
    if (target)
        target->setCursor(hCursor ? QCursor(hCursor->cursorShape) : QCursor(Qt::BlankCursor));
    // The previous cursor is remembered for the whole program, not per window, and even when there
    // was no target.
    HCURSOR previous = current;
    current = hCursor;
    return previous;
}
