/*
 * Carries each message from Dispatch through WindowProc to its handler, and from there to Qt's own
 * processing when the handler calls Default. That processing waits in the window's state as a
 * pending function, which Dispatch sets and Default uses up. SendMessage enters Dispatch at once
 * with nothing pending, and PostMessage queues a SendMessage on the widget's event loop.
 */
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_bridge.h"

#include <cstdint>
#include <map>
#include <string>

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

CWnd* g_current = nullptr;

// The 16-bit casts bring back the sign of coordinates left of or above the client area: x = -5
// travels as 0xFFFB and would otherwise be read as 65531.
POINT PointOf(LPARAM lParam) {
    return {static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

} // namespace

// Calls may nest, as when a handler sends another message, so the outer pending default and
// current window are kept in locals and put back afterwards. The window object must outlive the
// call, because its state is written after WindowProc returns.
LRESULT WndBridge::Dispatch(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam,
                            const std::function<void()>& qtDefault) {
    WndState& state = State(wnd);
    std::function<void()> pending = qtDefault;
    std::function<void()>* outerDefault = state.pendingDefault;
    CWnd* outerCurrent = g_current;
    // Points to a local copy, valid only until this call ends; an empty default is stored as null.
    state.pendingDefault = qtDefault ? &pending : nullptr;
    g_current = &wnd;
    const LRESULT result = wnd.WindowProc(message, wParam, lParam);
    g_current = outerCurrent;
    state.pendingDefault = outerDefault;
    return result;
}

CWnd* WndBridge::Current() {
    return g_current;
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WndBridge::Dispatch(*this, message, wParam, lParam, {});
}

// TRUE means only that the message was queued. A pointer passed in a parameter must therefore stay
// valid until the event loop delivers it.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    QPointer<QWidget> target(widget);
    QMetaObject::invokeMethod(
        widget,
        [target, message, wParam, lParam] {
            // By delivery the widget may be gone or detached from its window; the message is then
            // dropped.
            auto* link = dynamic_cast<WndHostLink*>(target.data());
            if (link && link->wnd)
                link->wnd->SendMessage(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SIZE: {
        const auto size = static_cast<std::uintptr_t>(lParam);
        OnSize(flags, LOWORD(size), HIWORD(size));
        return 0;
    }
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_MOUSEMOVE:
        OnMouseMove(flags, PointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, PointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, PointOf(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, PointOf(lParam));
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        // The high half becomes keyFlags, so bit 31 of lParam, set for key up, reaches the handler
        // as bit 15.
        const auto bits = static_cast<std::uintptr_t>(lParam);
        const UINT repeats = LOWORD(bits), keyFlags = HIWORD(bits);
        if (message == WM_KEYDOWN)
            OnKeyDown(flags, repeats, keyFlags);
        else if (message == WM_KEYUP)
            OnKeyUp(flags, repeats, keyFlags);
        else if (message == WM_SYSKEYDOWN)
            OnSysKeyDown(flags, repeats, keyFlags);
        else
            OnSysKeyUp(flags, repeats, keyFlags);
        return 0;
    }
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_COMMAND:
        // A nonzero result from OnCommand means the command was handled, and the message result is
        // then 0.
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_MOUSEHOVER:
        return OnMouseHover(wParam, lParam);
    case WM_MOUSELEAVE:
        return OnMouseLeave(wParam, lParam);
    default:
        break;
    }
    // Registered messages, numbered from 0xC000, also arrive here.
    if (message >= WM_USER)
        return OnUserMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

// Clears the pending function before running it, so Qt's processing happens at most once per
// message: a second call finds null and does nothing. The result is 0 either way, which makes the
// base OnEraseBkgnd return FALSE.
LRESULT CWnd::Default() {
    std::function<void()>* pending = m_state->pendingDefault;
    m_state->pendingDefault = nullptr;
    if (pending && *pending)
        (*pending)();
    return 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    Default();
    return ::DefWindowProc(this, message, wParam, lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
// Closing happens only here, since the host widget ignores Qt's close event; an override that does
// not call this keeps the window open.
void CWnd::OnClose() {
    DestroyWindow();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMouseMove(UINT, POINT) {
    Default();
}
void CWnd::OnLButtonDown(UINT, POINT) {
    Default();
}
void CWnd::OnLButtonUp(UINT, POINT) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, POINT) {
    Default();
}
void CWnd::OnRButtonDown(UINT, POINT) {
    Default();
}
void CWnd::OnRButtonUp(UINT, POINT) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}

// The low half of wParam is the command id and the high half the notification code: a click on OK,
// MAKEWPARAM(IDOK, BN_CLICKED), calls OnCmdMsg(1, 0).
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::OnMouseHover(WPARAM, LPARAM) {
    return Default();
}
LRESULT CWnd::OnMouseLeave(WPARAM, LPARAM) {
    return Default();
}
LRESULT CWnd::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

// The same text gives the same number for the whole run, and null or empty text gives 0. Numbers
// follow the order of registration, so they can differ between runs.
UINT RegisterWindowMessage(LPCSTR lpString) {
    if (lpString == nullptr || *lpString == '\0')
        return 0;
    // Never destroyed: windows may ask from their static initialisation and destruction.
    static auto& registered = *new std::map<std::string, UINT>;
    const auto found = registered.find(lpString);
    if (found != registered.end())
        return found->second;
    // Entries are never removed, so the map's size gives an unused number: the first text gets
    // 0xC000, the second 0xC001.
    const auto message = static_cast<UINT>(0xC000 + registered.size());
    registered.emplace(lpString, message);
    return message;
}
