/*
 * Moves keyboard focus and the enabled state through the window's Qt widget; without a widget
 * SetFocus changes nothing and EnableWindow returns FALSE.
 */
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_bridge.h"
#include "platform/wnd/wnd_qt.h"

#include <QApplication>
#include <QWidget>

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
    return WndOfWidget(QApplication::focusWidget());
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    // Read before the change, since the result tells whether the window was disabled until now.
    const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
    widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}
