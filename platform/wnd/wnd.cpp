#include "platform/wnd/wnd.h"

#include "platform/gdi/dc_qt.h"
#include "platform/wnd/app.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/msgbox.h"
#include "platform/wnd/wnd_host.h"
#include "platform/wnd/x11_hints.h"

#include <algorithm>
#include <cstring>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QThread>

namespace {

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

SIZE ClientSizeOf(DWORD style, bool topLevel, int width, int height) {
    if (!topLevel)
        return {width, height};
    const bool framed = (style & WS_CAPTION) || !(style & WS_POPUP);
    const int frame = framed ? kFrameWidth : 0;
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return {std::max(0, width - 2 * frame), std::max(0, height - 2 * frame - caption)};
}

Qt::WindowFlags TopLevelFlags(DWORD style, bool dialog) {
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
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
        if (!dialog->isWindow())
            continue;
        dialog->QDialog::done(QDialog::Rejected);
        dialog->setParent(nullptr, dialog->windowFlags());
    }
}

POINT PointOf(LPARAM lParam) {
    return {static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

} // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

void WndBridge::SetUp(CWnd& wnd, const CREATESTRUCT& cs, SIZE client, bool child) {
    WndState& state = State(wnd);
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
    state.image = QImage(client.cx, client.cy, QImage::Format_RGB32);
    state.image.fill(Qt::white);
    state.invalid = QRegion(0, 0, client.cx, client.cy);
    state.erase = true;
}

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
    ClassRegistry().try_emplace(lpWndClass->lpszClassName,
                                ClassInfo{lpWndClass->style, lpWndClass->hIcon});
    return TRUE;
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

CWnd::CWnd() : m_state(std::make_unique<WndState>()) {}

CWnd::~CWnd() {
    QWidget* widget = m_state->widget;
    if (!widget || !QCoreApplication::instance())
        return;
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

QWidget* CWnd::CreateWidget(QWidget* parent) {
    return new WndImageHost<QWidget>(this, parent);
}

BOOL CWnd::CreateChildControl(LPCSTR className, LPCSTR caption, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID) {
    if (!pParentWnd || !pParentWnd->widget())
        return FALSE;
    CREATESTRUCT cs;
    cs.hwndParent = pParentWnd;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID));
    cs.x = rect.left;
    cs.y = rect.top;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.lpszName = caption;
    cs.lpszClass = className;
    return CreateWindowCore(cs, {rect.right - rect.left, rect.bottom - rect.top});
}

BOOL CWnd::CreateWindowCore(CREATESTRUCT& cs, SIZE client, HICON icon, UINT classStyle) {
    if (m_state->widget || (cs.hwndParent && !cs.hwndParent->widget()))
        return FALSE;
    QWidget* parentWidget = cs.hwndParent ? cs.hwndParent->widget() : nullptr;
    m_style = static_cast<DWORD>(cs.style);
    const bool child = (m_style & WS_CHILD) && parentWidget;
    m_state->parent = cs.hwndParent;
    m_state->controlId = child ? static_cast<int>(reinterpret_cast<std::uintptr_t>(cs.hMenu)) : 0;
    m_state->classStyle = classStyle;
    m_state->text = cs.lpszName ? cs.lpszName : "";
    QWidget* widget = CreateWidget(parentWidget);
    m_state->widget = widget;
    WndBridge::SetUp(*this, cs, client, child);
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
    // Every running loop ends, the nested ones of boxes and dialogs included; quit() would
    // first ask each window to close and stop if one declines.
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    PostNcDestroy();
    return TRUE;
}

HWND CWnd::GetSafeHwnd() const {
    return m_state->widget ? const_cast<CWnd*>(this) : nullptr;
}

QWidget* CWnd::widget() const {
    return m_state->widget;
}

CWnd* CWnd::FromWidget(QWidget* widget) {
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
        parentWnd->SendMessage(WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), notificationCode),
                               reinterpret_cast<LPARAM>(this));
    }
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    const BOOL wasVisible = widget->isHidden() ? FALSE : TRUE;
    switch (nCmdShow) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return m_state->widget && !m_state->widget->isHidden() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (QWidget* widget = m_state->widget) {
        if (widget->isWindow() && widget->isVisible())
            widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    return FromWidget(QApplication::focusWidget());
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
    widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_state->widget && m_state->widget->isEnabled() ? TRUE : FALSE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (!lpRect)
        return;
    const QSize size = m_state->image.size();
    *lpRect = RECT{0, 0, size.width(), size.height()};
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    const DWORD style = (m_style & ~dwRemove) | dwAdd;
    if (style == m_style)
        return FALSE;
    m_style = style;
    return TRUE;
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    m_state->text = lpszString ? lpszString : "";
    if (!m_state->widget)
        return;
    ApplyWindowText(m_state->text);
    Invalidate(TRUE);
}

void CWnd::ApplyWindowText(const std::string& text) {
    QWidget* widget = m_state->widget;
    const QString shown = QString::fromStdString(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(shown);
    else if (widget && widget->isWindow())
        widget->setWindowTitle(shown);
}

std::string CWnd::GetWindowTextString() const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_state->widget.data()))
        return edit->text().toStdString();
    return m_state->text;
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    const std::string text = GetWindowTextString();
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

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return;
    const QRect client(QPoint(0, 0), m_state->image.size());
    const QRect area = lpRect ? QRect(QPoint(lpRect->left, lpRect->top),
                                      QPoint(lpRect->right - 1, lpRect->bottom - 1)) &
                                    client
                              : client;
    if (area.isEmpty())
        return;
    m_state->invalid += area;
    m_state->erase = m_state->erase || bErase;
    widget->update(area);
}

void CWnd::UpdateWindow() {
    if (QWidget* widget = m_state->widget; widget && !m_state->invalid.isEmpty())
        widget->repaint(m_state->invalid);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return 0;
    KillTimer(nIDEvent);
    const int period = static_cast<int>(std::clamp<UINT>(nElapse, 10, 0x7FFFFFFF));
    m_state->timers[nIDEvent] = widget->startTimer(period, Qt::PreciseTimer);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    auto timer = m_state->timers.find(nIDEvent);
    if (timer == m_state->timers.end())
        return FALSE;
    if (m_state->widget)
        m_state->widget->killTimer(timer->second);
    m_state->timers.erase(timer);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WndBridge::Dispatch(*this, message, wParam, lParam, {});
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    QPointer<QWidget> target(widget);
    QMetaObject::invokeMethod(
        widget,
        [target, message, wParam, lParam] {
            auto* link = dynamic_cast<WndHostLink*>(target.data());
            if (link && link->wnd)
                link->wnd->SendMessage(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ::MessageBox(this, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

QImage& CWnd::ClientImage() {
    return m_state->image;
}

bool CWnd::EraseRequested() const {
    return m_state->erase && !m_state->invalid.isEmpty();
}

QRegion CWnd::BeginPaintRegion() {
    const QRegion region = m_state->invalid;
    m_state->invalid = QRegion();
    m_state->paintBegun = true;
    if (m_state->erase && !region.isEmpty()) {
        m_state->erase = false;
        CDC dc;
        AttachImage(dc, &m_state->image, region);
        SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
    }
    return region;
}

void CWnd::PresentNow(const RECT& rect) {
    QWidget* widget = m_state->widget;
    if (!widget || !widget->isVisible())
        return;
    if (m_state->painting) {
        m_state->shownAfterPaint +=
            QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
        return;
    }
    m_state->presenting = true;
    widget->repaint(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
    m_state->presenting = false;
    if (!m_state->invalid.isEmpty())
        widget->update(m_state->invalid);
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
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_MOUSEHOVER:
        return OnMouseHover(wParam, lParam);
    case WM_MOUSELEAVE:
        return OnMouseLeave(wParam, lParam);
    default:
        break;
    }
    if (message >= WM_USER)
        return OnUserMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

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
void CWnd::OnClose() {
    DestroyWindow();
}
void CWnd::OnPaint() {
    BeginPaintRegion();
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
