#include "platform/wnd/wnd.h"

#include "platform/wnd/icon_qt.h"
#include "platform/wnd/wnd_host.h"
#include "platform/wnd/wnd_qt.h"
#include "platform/wnd/x11_hints.h"

#include <algorithm>
#include <cstring>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

namespace {

// The part of a WNDCLASS that the registry keeps; its window procedure, cursor and background
// brush are not stored.
struct ClassInfo {
    UINT style = 0;
    HICON icon = nullptr;
};

// The process's window classes; never destroyed, as the desktop keeps them for the process.
std::map<std::string, ClassInfo>& ClassRegistry() {
    static auto& classes = *new std::map<std::string, ClassInfo>;
    return classes;
}

// Window frame of a top-level window: the outer size less these gives the client size.
constexpr int kFrameWidth = 3;
constexpr int kCaptionHeight = 26;

// Turns an outer size into a client size. An 800 by 600 window with a caption gives 800 - 2*3 =
// 794 by 600 - 2*3 - 26 = 568. A child has no frame, so its size passes through unchanged.
SIZE ClientSizeOf(DWORD style, bool topLevel, int width, int height) {
    if (!topLevel)
        return {width, height};
    // Only a popup without any caption bit goes frameless; a plain overlapped window has a frame
    // even when it has no caption.
    const bool framed = (style & WS_CAPTION) || !(style & WS_POPUP);
    const int frame = framed ? kFrameWidth : 0;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the height counts only when both
    // are set; a mere border must not cost 26 pixels.
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return {std::max(0, width - 2 * frame), std::max(0, height - 2 * frame - caption)};
}

Qt::WindowFlags TopLevelFlags(DWORD style, bool dialog) {
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    // Turns off Qt's default title bar hints, so that the window shows just the parts added below
    // for its style bits.
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// What a fixed-size top-level window of this style offers the player besides moving it.
WindowActions ActionsOf(DWORD style) {
    // Without a system menu the window offers none of these actions, even if the style has the
    // minimise or maximise box.
    const bool menu = style & WS_SYSMENU;
    return WindowActions{.close = menu,
                         .minimize = menu && (style & WS_MINIMIZEBOX),
                         .maximize = menu && (style & WS_MAXIMIZEBOX),
                         .resize = false};
}

// Ends the modal loops of the message boxes and dialogs the widget owns and lets them go, so
// that its deletion neither frees a box that lives on its caller's stack nor a dialog that
// DoModal deletes; each modal call then returns as if the box or dialog had been cancelled.
void ReleaseOwnedModals(QWidget& widget) {
    for (QDialog* dialog : widget.findChildren<QDialog*>()) {
        // A dialog embedded as an ordinary child runs no modal loop of its own and is deleted with
        // the widget.
        if (!dialog->isWindow())
            continue;
        // The qualified call runs QDialog's own done() and passes by an override in a derived
        // dialog.
        dialog->QDialog::done(QDialog::Rejected);
        // Taken out of the widget's children, the dialog survives the widget's deletion. The flags
        // are passed along because the one-argument setParent would reset them and turn the dialog
        // into a plain child.
        dialog->setParent(nullptr, dialog->windowFlags());
    }
}

// Sets a new widget up as the window's: geometry, fixed client size, flags, client image.
void SetUpWidget(WndState& state, const CREATESTRUCT& cs, SIZE client, bool child) {
    QWidget& widget = *state.widget;
    const DWORD style = static_cast<DWORD>(cs.style);
    if (child) {
        widget.move(cs.x, cs.y);
        // Controls take the focus when clicked; only tab stops join the keyboard's focus
        // chain, so an activated window keeps the focus itself, as on the desktop.
        widget.setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    } else {
        const bool dialog = qobject_cast<QDialog*>(&widget) != nullptr;
        widget.setWindowFlags(TopLevelFlags(style, dialog));
        if (!dialog)
            widget.move(cs.x, cs.y);
        widget.setWindowTitle(QString::fromStdString(state.text));
        widget.setFocusPolicy(Qt::StrongFocus);
        KeepWindowActions(widget, ActionsOf(style));
    }
    widget.setFixedSize(client.cx, client.cy);
    widget.setMouseTracking(true);
    widget.setEnabled(!(style & WS_DISABLED));
    if (state.paintsImage) {
        widget.setAttribute(Qt::WA_OpaquePaintEvent);
        widget.setAttribute(Qt::WA_NoSystemBackground);
    }
    state.paint.Reset(client);
}

} // namespace

// Names CCmdTarget as the base, which lets IsKindOf walk from CWnd up to it.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr};

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const {
    return &classCCmdTarget;
}

BOOL CCmdTarget::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass) ? TRUE : FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    auto route = m_commands.find(nID);
    if (nCode != 0 || route == m_commands.end())
        return FALSE;
    route->second();
    return TRUE;
}

BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
    if (!lpWndClass || !lpWndClass->lpszClassName || !*lpWndClass->lpszClassName)
        return FALSE;
    // try_emplace leaves an existing entry alone, so a second registration under the same name
    // changes neither style nor icon and still returns TRUE.
    ClassRegistry().try_emplace(lpWndClass->lpszClassName,
                                ClassInfo{lpWndClass->style, lpWndClass->hIcon});
    return TRUE;
}

CWnd::CWnd() : m_state(std::make_unique<WndState>()) {}

// Removes the widget without sending WM_DESTROY: by now the derived part of the object is gone and
// its handlers can no longer run. Once the application object has ended, the widget is left alone,
// as Qt widgets cannot be used without it.
CWnd::~CWnd() {
    QWidget* widget = m_state->widget;
    if (!widget || !QCoreApplication::instance())
        return;
    // Cuts the way back from the widget first, so that events raised while it is being deleted do
    // not find this half-destroyed object.
    if (auto* link = dynamic_cast<WndHostLink*>(widget))
        link->wnd = nullptr;
    m_state->timers.clear();
    ReleaseOwnedModals(*widget);
    delete widget;
}

BOOL CWnd::CreateEx(DWORD, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (!lpszClassName)
        return FALSE;
    auto found = ClassRegistry().find(lpszClassName);
    // An unknown class name fails before anything is created, so AfxRegisterClass has to come
    // first.
    if (found == ClassRegistry().end())
        return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    const SIZE client = ClientSizeOf(dwStyle, !(dwStyle & WS_CHILD), nWidth, nHeight);
    return CreateWindowCore(cs, client, found->second.icon, found->second.style);
}

BOOL CWnd::CreateChildControl(LPCSTR className, const WndWidgetKind& kind, LPCSTR caption,
                              DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!pParentWnd || !WidgetOf(pParentWnd))
        return FALSE;
    CREATESTRUCT cs;
    cs.hwndParent = pParentWnd;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID));
    cs.x = rect.left;
    cs.y = rect.top;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.lpszName = caption;
    cs.lpszClass = className;
    return CreateWindowCore(cs, {rect.right - rect.left, rect.bottom - rect.top}, nullptr, 0,
                            &kind);
}

BOOL CWnd::CreateWindowCore(CREATESTRUCT& cs, SIZE client, HICON icon, UINT classStyle,
                            const WndWidgetKind* kind) {
    if (m_state->widget || (cs.hwndParent && !WidgetOf(cs.hwndParent)))
        return FALSE;
    QWidget* parentWidget = WidgetOf(cs.hwndParent);
    m_style = static_cast<DWORD>(cs.style);
    const bool child = (m_style & WS_CHILD) && parentWidget;
    m_state->parent = cs.hwndParent;
    m_state->controlId = child ? static_cast<int>(reinterpret_cast<std::uintptr_t>(cs.hMenu)) : 0;
    m_state->classStyle = classStyle;
    m_state->text = cs.lpszName ? cs.lpszName : "";
    QWidget* widget =
        kind ? kind->create(*this, parentWidget) : new WndImageHost<QWidget>(this, parentWidget);
    m_state->widget = widget;
    SetUpWidget(*m_state, cs, client, child);
    if (icon)
        SetIcon(icon, TRUE);
    PreSubclassWindow();
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        WndBridge::Detach(*this);
        delete widget;
        return FALSE;
    }
    if (m_style & WS_VISIBLE)
        widget->show();
    else if (child)
        widget->hide();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    SendMessage(WM_DESTROY);
    WndBridge::Detach(*this);
    ReleaseOwnedModals(*widget);
    widget->hide();
    widget->deleteLater();
    WndBridge::Destroyed(*this);
    PostNcDestroy();
    return TRUE;
}

HWND CWnd::GetSafeHwnd() const {
    return m_state->widget ? const_cast<CWnd*>(this) : nullptr;
}

QWidget* WidgetOf(const CWnd* wnd) {
    return wnd ? WndBridge::State(*wnd).widget.data() : nullptr;
}

CWnd* WndOfWidget(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* link = dynamic_cast<WndHostLink*>(widget); link && link->wnd)
            return link->wnd;
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const {
    return m_state->parent;
}

int CWnd::GetDlgCtrlID() const {
    return m_state->controlId;
}

void CWnd::NotifyParent(WORD notificationCode) {
    if (CWnd* parentWnd = GetParent()) {
        // Control 5 with notification code 1 sends 5 in the low word and 1 in the high word, the
        // layout that OnCommand takes apart.
        parentWnd->SendMessage(WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), notificationCode),
                               reinterpret_cast<LPARAM>(this));
    }
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    // A bit named in both arguments ends up set, as adding comes last. Only the stored style
    // changes; the widget's flags, visibility and enabled state stay as they are.
    const DWORD style = (m_style & ~dwRemove) | dwAdd;
    if (style == m_style)
        return FALSE;
    m_style = style;
    return TRUE;
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    // Kept even without a widget, but CreateWindowCore replaces it with the caption given at
    // creation.
    m_state->text = lpszString ? lpszString : "";
    if (!m_state->widget)
        return;
    ApplyWindowText(m_state->text);
    // Windows that draw their own text from the state need a repaint to show the new one.
    Invalidate(TRUE);
}

// Buttons show the text themselves and top-level windows show it as their title. For any other
// child nothing happens here, so a control that displays text in another way has to override this.
void CWnd::ApplyWindowText(const std::string& text) {
    QWidget* widget = m_state->widget;
    const QString shown = QString::fromStdString(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(shown);
    else if (widget && widget->isWindow())
        widget->setWindowTitle(shown);
}

std::string CWnd::GetWindowTextString() const {
    // What the player types changes the edit box and not the stored text, so the box itself is
    // asked.
    if (auto* edit = qobject_cast<QLineEdit*>(m_state->widget.data()))
        return edit->text().toStdString();
    return m_state->text;
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    const std::string text = GetWindowTextString();
    // One byte is kept for the terminator: with "Hello" and nMaxCount 4 the buffer gets "Hel" and
    // the result is 3.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(nMaxCount - 1));
    std::memcpy(lpszStringBuf, text.data(), count);
    lpszStringBuf[count] = '\0';
    return static_cast<int>(count);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL) {
    HICON previous = m_state->icon;
    m_state->icon = hIcon;
    if (m_state->widget)
        m_state->widget->setWindowIcon(hIcon ? hIcon->icon : QIcon());
    return previous;
}
