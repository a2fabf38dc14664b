#pragma once
// The Qt widgets of windows: they hand their events to the window object as messages.

#include "platform/wnd/wnd_bridge.h"

#include <utility>

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <QWidget>

// A Qt widget of class Base whose events become messages of its window object.
template <class Base> class WndHost : public Base, public WndHostLink {
public:
    template <class... Args>
    explicit WndHost(CWnd* owner, Args&&... args) : Base(std::forward<Args>(args)...) {
        wnd = owner;
    }
    ~WndHost() override {
        if (wnd)
            WndBridge::WidgetGone(*wnd);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Qt's own handling of a double click goes on as a press, whose message the double
        // click has had already.
        if (!wnd || e->type() == QEvent::MouseButtonDblClick)
            return Base::mousePressEvent(e);
        WndBridge::MousePress(*wnd, e, false, [&] { Base::mousePressEvent(e); });
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!wnd)
            return Base::mouseDoubleClickEvent(e);
        WndBridge::MousePress(*wnd, e, true, [&] { Base::mouseDoubleClickEvent(e); });
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!wnd)
            return Base::mouseReleaseEvent(e);
        WndBridge::MouseRelease(*wnd, e, [&] { Base::mouseReleaseEvent(e); });
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!wnd)
            return Base::mouseMoveEvent(e);
        WndBridge::MouseMove(*wnd, e, [&] { Base::mouseMoveEvent(e); });
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!wnd)
            return Base::keyPressEvent(e);
        WndBridge::Key(*wnd, e, true, [&] { Base::keyPressEvent(e); });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (!wnd)
            return Base::keyReleaseEvent(e);
        WndBridge::Key(*wnd, e, false, [&] { Base::keyReleaseEvent(e); });
    }
    void timerEvent(QTimerEvent* e) override {
        if (!wnd || !WndBridge::Timer(*wnd, e->timerId()))
            Base::timerEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        Base::leaveEvent(e);
        if (wnd)
            WndBridge::Leave(*wnd);
    }
    void changeEvent(QEvent* e) override {
        Base::changeEvent(e);
        if (wnd && e->type() == QEvent::WindowStateChange && this->isWindow())
            WndBridge::ShowStateChanged(*wnd, *this);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!wnd)
            return Base::closeEvent(e);
        e->ignore();
        WndBridge::Close(*wnd);
    }
};

// A host whose pixels are the window's client image, painted through WM_PAINT.
template <class Base> class WndImageHost : public WndHost<Base> {
public:
    using WndHost<Base>::WndHost;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (this->wnd)
            WndBridge::State(*this->wnd).paint.PaintEvent(*this->wnd, *this, e->region());
    }
};
