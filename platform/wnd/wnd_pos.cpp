/*
 * Maps the window's show commands and queries onto its Qt widget; without a widget they do nothing
 * and answer FALSE. GetClientRect reads the client image's size instead of asking the widget. In
 * the other direction, ShowStateChanged turns the widget's new state into a WM_SIZE for the
 * window.
 */
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_bridge.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    // isHidden() looks at the widget's own flag, so a shown child of a hidden parent counts as
    // visible.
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

BOOL CWnd::IsIconic() const {
    return m_state->widget && m_state->widget->isMinimized() ? TRUE : FALSE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (!lpRect)
        return;
    const SIZE size = m_state->paint.ClientSize();
    *lpRect = RECT{0, 0, size.cx, size.cy};
}

void WndBridge::ShowStateChanged(CWnd& wnd, QWidget& widget) {
    static constexpr Qt::WindowStates kLarger = Qt::WindowMaximized | Qt::WindowFullScreen;
    // A window without a maximize box gives up the larger state again. The change is queued so
    // that it does not nest in the current one, and the QPointer covers a widget deleted before it
    // runs.
    if (!(wnd.GetStyle() & WS_MAXIMIZEBOX) && (widget.windowState() & kLarger)) {
        QMetaObject::invokeMethod(
            &widget,
            [target = QPointer<QWidget>(&widget)] {
                if (target)
                    target->setWindowState(target->windowState() & ~kLarger);
            },
            Qt::QueuedConnection);
    }
    // Minimized is tested first: Qt can keep the maximized flag on a minimized window.
    const UINT type = widget.isMinimized()   ? SIZE_MINIMIZED
                      : widget.isMaximized() ? SIZE_MAXIMIZED
                                             : SIZE_RESTORED;
    Dispatch(wnd, WM_SIZE, type,
             MAKELPARAM(static_cast<WORD>(widget.width()), static_cast<WORD>(widget.height())), {});
}
