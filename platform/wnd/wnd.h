#pragma once
// Windows and their messages, on Qt widgets. Everything runs on the GUI thread.
//
// Message routing. Every message a window gets, from Qt's events or from SendMessage and
// PostMessage, goes through the virtual WindowProc, which calls the handler for it:
//   WM_CREATE → OnCreate, WM_DESTROY → OnDestroy, WM_CLOSE → OnClose, WM_PAINT → OnPaint,
//   WM_SIZE → OnSize,
//   WM_ERASEBKGND → OnEraseBkgnd, WM_MOUSEMOVE and the button messages → OnMouseMove,
//   OnLButtonDown, …, WM_KEYDOWN/WM_KEYUP → OnKeyDown/OnKeyUp, WM_SYSKEYDOWN/WM_SYSKEYUP →
//   OnSysKeyDown/OnSysKeyUp (Alt, F10 and keys pressed with Alt), WM_TIMER → OnTimer,
//   WM_COMMAND → OnCommand, WM_MOUSEHOVER/WM_MOUSELEAVE → OnMouseHover/OnMouseLeave,
//   WM_USER and above → OnUserMessage; anything else → DefWindowProc.
// A derived window overrides the handlers it needs (that is its message map). A handler's
// base version is the default processing: it calls Default(), which gives the Qt event being
// handled to the widget's own Qt handling (a push button's pressing, an edit box's typing).
// Commands: OnCommand passes the id (low word of wParam) and notification code (high word) to
// OnCmdMsg, which runs the handler routed to that id with OnCommandRoute.

#include "base/object.h"
#include "base/types.h"
#include "platform/gdi/gdi.h"
#include "platform/wnd/wnd_defs.h"
#include "platform/wnd/wnd_runtime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class WndBridge;
class WndState;
struct WndWidgetKind;

// Something that handles commands by id: the framework's command target.
class CCmdTarget : public CObject {
public:
    static const CRuntimeClass classCCmdTarget;
    // The object's run-time class (see wnd_runtime.h).
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // True when the object's class is `pClass` or derives from it.
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    // Runs the handler routed to command `nID` with notification code `nCode`; FALSE when none
    // is routed. Only code 0 (a click, a menu choice) reaches routed handlers.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    // Routes command `nID` with notification code 0 to `handler`, any callable (an ON_COMMAND
    // entry); a later route of the same id replaces it.
    void OnCommandRoute(UINT nID, std::function<void()> handler) {
        m_commands[nID] = std::move(handler);
    }
    // Routes command `nID` to member function `handler` of this object.
    template <class Target> void OnCommandRoute(UINT nID, void (Target::*handler)()) {
        Target* self = static_cast<Target*>(this);
        OnCommandRoute(nID, [self, handler] { (self->*handler)(); });
    }

private:
    std::map<UINT, std::function<void()>> m_commands;
};

// A window procedure, as a window class names it.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// A window class: the icon and cursor that windows created with its name get.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

// Registers the class under its name (a name already registered is kept and succeeds);
// FALSE for a null record or a missing name.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);

// A message number for `lpString`, the same for the same name all through the program, from
// 0xC000 up; 0 for a null or empty name.
UINT RegisterWindowMessage(LPCSTR lpString);

// The default handling of a message for which a window has no handler: 0.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A window over a Qt widget. The window object lives on its own; its widget exists from
// creation to DestroyWindow (or the object's destruction). A child window's widget is a child
// of its parent's widget and goes when that goes.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    // Creates the window: a top-level window when `hWndParent` is null (a WS_CAPTION window's
    // client is the outer size less a 3-pixel frame on each side and a 26-pixel caption;
    // position and outer size as given), else a child at (x, y) of its parent's client with
    // the given size, `nIDorHMenu` carrying its control id. The client size is fixed. Sends
    // WM_CREATE; FALSE (no window) for an unregistered class or when OnCreate returns -1.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    // Sends WM_DESTROY and removes the window, first ending the modal loops of the message
    // boxes and dialogs it owns (they return as if cancelled); a framework main window ends the
    // message loop, nested loops included. FALSE when there is no window.
    virtual BOOL DestroyWindow();

    // This window while it has a window, null before creation and after destruction.
    HWND GetSafeHwnd() const;
    // The window a handle names (the handle is the window object).
    static CWnd* FromHandle(HWND hWnd) { return hWnd; }
    // The parent window; null for a top-level window.
    CWnd* GetParent() const;
    // The control id given at creation; 0 for a top-level window.
    int GetDlgCtrlID() const;
    // Sends the parent, if any, WM_COMMAND with this control's id and the notification code.
    void NotifyParent(WORD notificationCode);

    // Shows, hides, minimises or restores the window; nonzero when it was visible before.
    BOOL ShowWindow(int nCmdShow);
    // Nonzero while the window is shown (its own visibility, whatever its parent's).
    BOOL IsWindowVisible() const;
    // Nonzero while the window is minimised, as far as the desktop tells (on Wayland a
    // minimise request leaves it reported restored).
    BOOL IsIconic() const;
    // Gives the window the keyboard focus; the window that had it, or null.
    CWnd* SetFocus();
    // The window of this layer that has the keyboard focus, or null.
    static CWnd* GetFocus();
    // Enables or disables mouse and keyboard input; nonzero when it was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    // The client rectangle: (0, 0)–(client width, client height).
    void GetClientRect(LPRECT lpRect) const;
    // The window style bits given at creation and changed by ModifyStyle.
    DWORD GetStyle() const { return m_style; }
    // Clears `dwRemove` and sets `dwAdd` in the style; nonzero when the style changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    // Sets the caption (top level) or the text (controls), UTF-8.
    void SetWindowText(LPCSTR lpszString);
    // Copies at most nMaxCount − 1 bytes of the text and a terminator; the bytes copied.
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    // The whole text, UTF-8.
    std::string GetWindowTextString() const;
    // Sets the window's icon (both sizes share one); the icon set before.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // Adds the rectangle (the whole client when null) to the region to repaint; one WM_PAINT
    // follows later through the event loop for everything invalidated until then. With
    // `bErase` the paint first sends WM_ERASEBKGND.
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }
    // Runs a pending paint now.
    void UpdateWindow();

    // Starts (or restarts, when the id runs already) a periodic WM_TIMER with that id every
    // `nElapse` milliseconds (at least 10); overdue ticks merge into one. The id; 0 when there
    // is no window.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    // Stops the timer with that id; FALSE when it does not run.
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Handles the message at once through WindowProc and returns its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for WindowProc through Qt's event loop; FALSE when there is no window.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A modal message box owned by this window; see ::MessageBox.
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // A client DC of the window (see CClientDC), to be given back with ReleaseDC.
    CDC* GetDC();
    // Gives back a DC from GetDC; 1, or 0 for one that GetDC did not give.
    int ReleaseDC(CDC* pDC);

protected:
    // Routes one message to its handler (see the top of this header).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled (see the top of this header).
    LRESULT Default();
    // The handling of messages that have no handler; DefWindowProc's result, 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called when the widget is attached to the object during creation, before WM_CREATE.
    virtual void PreSubclassWindow() {}
    // Creates the window as CreateEx does, with that client size and the class's icon and
    // class style; `cs` holds position, style, caption, parent and (for a child) the control
    // id in hMenu. The window stands on a widget of `kind` (the layer's controls and dialogs
    // have their own; null: a plain window that shows its client image). FALSE when the
    // parent has no window or OnCreate returns -1.
    BOOL CreateWindowCore(CREATESTRUCT& cs, SIZE client, HICON icon = nullptr, UINT classStyle = 0,
                          const WndWidgetKind* kind = nullptr);
    // Creates a child control of `className` on a widget of `kind`, filling `rect` of the
    // parent's client, with control id `nID`; FALSE without a parent window.
    BOOL CreateChildControl(LPCSTR className, const WndWidgetKind& kind, LPCSTR caption,
                            DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Called when the widget is gone, after WM_DESTROY.
    virtual void PostNcDestroy() {}
    // Shows the text set by SetWindowText on the widget: a control's text or the caption.
    virtual void ApplyWindowText(const std::string& text);

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    // The close box: destroys the window.
    virtual void OnClose();
    // Paints the invalid region; the base version only validates it (with a paint DC).
    virtual void OnPaint();
    // Erases the background of the paint region; the base version leaves it as it is (FALSE).
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    // A top-level window was minimised, maximised or restored (`nType` SIZE_MINIMIZED,
    // SIZE_MAXIMIZED, SIZE_RESTORED); its client size, which stays fixed, in cx and cy.
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMouseMove(UINT nFlags, POINT point);
    virtual void OnLButtonDown(UINT nFlags, POINT point);
    virtual void OnLButtonUp(UINT nFlags, POINT point);
    virtual void OnLButtonDblClk(UINT nFlags, POINT point);
    virtual void OnRButtonDown(UINT nFlags, POINT point);
    virtual void OnRButtonUp(UINT nFlags, POINT point);
    // A key went down; auto-repeat sends one call per repeat. `nFlags` is the high word of the
    // key message's lParam (bit 14: the key was down before).
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A system key went down or up: Alt itself, F10, or a key pressed while Alt is held without
    // Ctrl. These belong to the desktop (menus, window switching) and never reach OnKeyDown.
    // `nFlags` as for OnKeyDown, with bit 13 set when Alt is held.
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnTimer(UINT_PTR nIDEvent);
    // A command (id in the low word of wParam, code in the high word, lParam the sending
    // control or 0); the base version runs OnCmdMsg. TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    // A message numbered WM_USER or above; the base version returns DefWindowProc's 0.
    virtual LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class WndBridge;
    friend BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT);

    std::unique_ptr<WndState> m_state;
    DWORD m_style = 0;
};

// Asks for one WM_MOUSEHOVER (after the pointer rested `dwHoverTime` ms inside the window)
// and/or one WM_MOUSELEAVE (when it leaves; at once if it is outside already). TME_CANCEL
// withdraws them. FALSE for a bad record or a window that does not exist.
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);

// The standard cursor `lpCursorName` (IDC_ARROW); null for any other. hInstance must be null.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
// Gives the pointer that shape over the window handling the current message (or the active
// window); the cursor set before, or null.
HCURSOR SetCursor(HCURSOR hCursor);
// The standard arrow cursor's name.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
