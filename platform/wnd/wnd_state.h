#pragma once
// What a window keeps on the Qt side: its widget, client image, invalid region, timers,
// hover and leave requests and the default processing of the message being handled.

#include "platform/wnd/wnd_defs.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QImage>
#include <QPointer>
#include <QRegion>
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

    // The client pixels, kept between paints; paint and client DCs draw into them.
    QImage image;
    // False for windows whose widget paints itself (edit boxes).
    bool paintsImage = true;
    QRegion invalid;
    bool erase = false;
    // Set while a client DC shows its drawing, so the paint it causes only copies pixels.
    bool presenting = false;
    // Set once the running WM_PAINT took the invalid region.
    bool paintBegun = false;
    // Set while WM_PAINT runs: a client DC made then draws into the image and its pixels are
    // shown with the paint's, collected here, instead of forcing a paint inside the paint.
    bool painting = false;
    QRegion shownAfterPaint;

    // Our timer id → Qt's timer id on the widget.
    std::map<UINT_PTR, int> timers;

    bool hoverRequested = false;
    bool leaveRequested = false;
    std::unique_ptr<QTimer> hoverTimer;

    // The Qt handling of the event being dispatched; null when the message came from
    // SendMessage or PostMessage, or was handled by default already.
    std::function<void()>* pendingDefault = nullptr;
};
