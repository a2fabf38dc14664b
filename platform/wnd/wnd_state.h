#pragma once
// What a window keeps on the Qt side: its widget, paint protocol, timers,
// hover and leave requests and the default processing of the message being handled.

#include "platform/wnd/wnd_defs.h"
#include "platform/wnd/wnd_paint.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>
#include <QTimer>
#include <QWidget>

class CWnd;

class WndState {
public:
    QPointer<QWidget> widget;
    CWnd* parent = nullptr;
    int controlId = 0;
    UINT classStyle = 0;
    std::string text;
    HICON icon = nullptr;

    // The client image and how it reaches the screen.
    WndPaint paint;
    // False for windows whose widget paints itself (edit boxes).
    bool paintsImage = true;

    // Our timer id → Qt's timer id on the widget.
    std::map<UINT_PTR, int> timers;

    bool hoverRequested = false;
    bool leaveRequested = false;
    std::unique_ptr<QTimer> hoverTimer;

    // The Qt handling of the event being dispatched; null when the message came from
    // SendMessage or PostMessage, or was handled by default already.
    std::function<void()>* pendingDefault = nullptr;
};
