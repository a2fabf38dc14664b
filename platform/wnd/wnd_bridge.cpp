#include "platform/wnd/wnd_bridge.h"

#include "platform/wnd/wnd_keys.h"

#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

void (*g_destroyedHandler)(CWnd&) = nullptr;

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PointParam(QPoint point) {
    return MAKELPARAM(static_cast<WORD>(point.x()), static_cast<WORD>(point.y()));
}

// The client pixel under the pointer. On a screen scaled by a whole factor the pointer is on
// one screen pixel of the square block that shows a client pixel; Qt rounds a widget's event
// position to the nearest client pixel, which puts the right and lower halves of each block
// on the next one, so the exact position in the window is rounded down instead. An event
// made up inside the program (a test's click) may carry no such position: then its own
// position is taken.
LPARAM ClientPointParam(CWnd& wnd, const QMouseEvent& event) {
    const QPointF rounded = event.position();
    QPointF exact = rounded;
    if (QWidget* widget = WndBridge::State(wnd).widget)
        exact = event.scenePosition() - QPointF(widget->mapTo(widget->window(), QPoint()));
    const QPointF offBy = exact - rounded;
    if (std::abs(offBy.x()) > 0.5 || std::abs(offBy.y()) > 0.5)
        exact = rounded;
    return PointParam(
        QPoint(static_cast<int>(std::floor(exact.x())), static_cast<int>(std::floor(exact.y()))));
}

bool IsDialogKey(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

void WndBridge::MousePress(CWnd& wnd, QMouseEvent* event, bool doubleClick,
                           const std::function<void()>& qtDefault) {
    // Qt delivers the second press of a quick pair as a double click alone, never as a press:
    // a class without the double-click style gets it as the press it is.
    const bool asDoubleClick = doubleClick && (State(wnd).classStyle & CS_DBLCLKS);
    UINT message = 0;
    if (event->button() == Qt::LeftButton)
        message = asDoubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    else if (event->button() == Qt::RightButton)
        message = asDoubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    if (message == 0)
        return qtDefault();
    Dispatch(wnd, message, MouseFlags(event->buttons(), event->modifiers()),
             ClientPointParam(wnd, *event), qtDefault);
}

void WndBridge::MouseRelease(CWnd& wnd, QMouseEvent* event,
                             const std::function<void()>& qtDefault) {
    UINT message = 0;
    if (event->button() == Qt::LeftButton)
        message = WM_LBUTTONUP;
    else if (event->button() == Qt::RightButton)
        message = WM_RBUTTONUP;
    if (message == 0)
        return qtDefault();
    Dispatch(wnd, message, MouseFlags(event->buttons(), event->modifiers()),
             ClientPointParam(wnd, *event), qtDefault);
}

void WndBridge::MouseMove(CWnd& wnd, QMouseEvent* event, const std::function<void()>& qtDefault) {
    WndState& state = State(wnd);
    if (state.hoverRequested && state.hoverTimer)
        state.hoverTimer->start();
    Dispatch(wnd, WM_MOUSEMOVE, MouseFlags(event->buttons(), event->modifiers()),
             ClientPointParam(wnd, *event), qtDefault);
}

void WndBridge::Key(CWnd& wnd, QKeyEvent* event, bool down,
                    const std::function<void()>& qtDefault) {
    // Held keys repeat as key-down messages only; the key-up comes when the key is let go.
    if (!down && event->isAutoRepeat())
        return event->accept();
    const UINT message =
        IsSystemKey(*event) ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    Dispatch(wnd, message, VirtualKeyOf(*event), KeyMessageParam(*event, down), qtDefault);
    // Enter and Esc in a dialog's control go on to the dialog, which turns them into OK and
    // Cancel; every other key stays with the window that has the focus.
    QWidget* widget = State(wnd).widget;
    const bool inDialog = widget && !widget->isWindow() && qobject_cast<QDialog*>(widget->window());
    if (inDialog && IsDialogKey(*event))
        event->ignore();
    else
        event->accept();
}

void WndBridge::Leave(CWnd& wnd) {
    WndState& state = State(wnd);
    if (!state.leaveRequested)
        return;
    // A leave message ends every tracking request, the hover one included.
    state.leaveRequested = false;
    state.hoverRequested = false;
    if (state.hoverTimer)
        state.hoverTimer->stop();
    Dispatch(wnd, WM_MOUSELEAVE, 0, 0, {});
}

void WndBridge::HoverElapsed(CWnd& wnd) {
    WndState& state = State(wnd);
    QWidget* widget = state.widget;
    if (!state.hoverRequested || !widget || !widget->underMouse())
        return;
    state.hoverRequested = false;
    const QPoint point = widget->mapFromGlobal(QCursor::pos());
    Dispatch(wnd, WM_MOUSEHOVER,
             MouseFlags(QApplication::mouseButtons(), QApplication::keyboardModifiers()),
             PointParam(point), {});
}

void WndBridge::Close(CWnd& wnd) {
    Dispatch(wnd, WM_CLOSE, 0, 0, {});
}

void WndBridge::Detach(CWnd& wnd) {
    WndState& state = State(wnd);
    if (QWidget* widget = state.widget) {
        for (const auto& [id, qtId] : state.timers)
            widget->killTimer(qtId);
        if (auto* link = dynamic_cast<WndHostLink*>(widget))
            link->wnd = nullptr;
    }
    state.timers.clear();
    state.hoverTimer.reset();
    state.hoverRequested = state.leaveRequested = false;
    state.widget = nullptr;
}

void WndBridge::WidgetGone(CWnd& wnd) {
    WndState& state = State(wnd);
    state.timers.clear();
    state.hoverTimer.reset();
    state.hoverRequested = state.leaveRequested = false;
    state.widget = nullptr;
}

void WndBridge::Destroyed(CWnd& wnd) {
    if (g_destroyedHandler)
        g_destroyedHandler(wnd);
}

void WndBridge::SetDestroyedHandler(void (*handler)(CWnd& wnd)) {
    g_destroyedHandler = handler;
}
