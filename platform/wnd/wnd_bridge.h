#pragma once
// The bridge between a window object and its Qt widget: the widget's events reach the window
// as messages through it, and the layer's code reaches the window's private state.

#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_state.h"

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// How the widget of a window of some kind is made: the layer's controls and dialogs stand on
// Qt's own widgets, hosted so that their events reach the window object.
struct WndWidgetKind {
    QWidget* (*create)(CWnd& wnd, QWidget* parent);
};

// The link from a widget of this layer back to its window object; null once detached.
class WndHostLink {
public:
    virtual ~WndHostLink() = default;
    CWnd* wnd = nullptr;
};

class WndBridge {
public:
    static WndState& State(CWnd& wnd) { return *wnd.m_state; }
    static const WndState& State(const CWnd& wnd) { return *wnd.m_state; }
    // Handles the message through WindowProc, with `qtDefault` as its default processing.
    static LRESULT Dispatch(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam,
                            const std::function<void()>& qtDefault);
    // A press, or with `doubleClick` Qt's double-click event, as a button-down message; the
    // double click is a double-click message only for a class with the double-click style.
    static void MousePress(CWnd& wnd, QMouseEvent* event, bool doubleClick,
                           const std::function<void()>& qtDefault);
    static void MouseRelease(CWnd& wnd, QMouseEvent* event, const std::function<void()>& qtDefault);
    static void MouseMove(CWnd& wnd, QMouseEvent* event, const std::function<void()>& qtDefault);
    static void Key(CWnd& wnd, QKeyEvent* event, bool down, const std::function<void()>& qtDefault);
    // True when the Qt timer is one of the window's SetTimer timers (its WM_TIMER is sent).
    static bool Timer(CWnd& wnd, int qtTimerId);
    static void Leave(CWnd& wnd);
    // The top-level widget was minimised, maximised or restored: WM_SIZE. A window without a
    // maximise box that the window manager maximised or made full-screen all the same (some
    // offer that to every window, whatever its hints) goes back to its own size at once.
    static void ShowStateChanged(CWnd& wnd, QWidget& widget);
    static void Close(CWnd& wnd);
    // The widget went away with its parent: the window no longer exists.
    static void WidgetGone(CWnd& wnd);
    // The window was destroyed (after WM_DESTROY): tells the handler the application set.
    static void Destroyed(CWnd& wnd);
    // What the application does when a window has been destroyed: it ends its message loop
    // when that was its main window. Null: nothing.
    static void SetDestroyedHandler(void (*handler)(CWnd& wnd));
    // Cuts the link between the window and its widget, stopping its timers.
    static void Detach(CWnd& wnd);
    // The window whose message is being handled; null outside message handling.
    static CWnd* Current();
    // Sends WM_MOUSEHOVER if one was asked for and the pointer is still inside.
    static void HoverElapsed(CWnd& wnd);
};
