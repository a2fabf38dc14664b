/*
 * Runs a window's timers as Qt timers on its widget; the state's map leads from the window's timer
 * id to Qt's, and Timer searches it backwards to send WM_TIMER.
 */
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_bridge.h"

#include <algorithm>

#include <QWidget>

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return 0;
    // An id in use is replaced; otherwise its old Qt timer would run on with no entry to stop it
    // by.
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

bool WndBridge::Timer(CWnd& wnd, int qtTimerId) {
    WndState& state = State(wnd);
    for (const auto& [id, qtId] : state.timers) {
        if (qtId == qtTimerId) {
            // Copied because the handler may kill this timer, which erases the entry `id` refers
            // to; the loop must not go on after the dispatch either.
            const UINT_PTR timerId = id;
            Dispatch(wnd, WM_TIMER, timerId, 0, {});
            return true;
        }
    }
    return false;
}
