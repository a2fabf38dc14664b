#pragma once
// The Qt side of a window: widgets that hand their events to the window object as messages,
// and the bridge through which they reach its private state.

#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_state.h"

#include <functional>
#include <utility>

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <QWidget>

// The link from a widget of this layer back to its window object; null once detached.
class WndHostLink {
public:
    virtual ~WndHostLink() = default;
    CWnd* wnd = nullptr;
};

class WndBridge {
public:
    static WndState& State(CWnd& wnd) { return *wnd.m_state; }
    // Handles the message through WindowProc, with `qtDefault` as its default processing.
    static LRESULT Dispatch(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam,
                            const std::function<void()>& qtDefault);
    // Runs a pending WM_PAINT (unless a client DC is presenting), then copies the exposed
    // part of the client image to the widget.
    static void Paint(CWnd& wnd, QWidget& widget, const QRegion& exposed);
    static void MousePress(CWnd& wnd, QMouseEvent* event, bool doubleClick,
                           const std::function<void()>& qtDefault);
    static void MouseRelease(CWnd& wnd, QMouseEvent* event, const std::function<void()>& qtDefault);
    static void MouseMove(CWnd& wnd, QMouseEvent* event, const std::function<void()>& qtDefault);
    static void Key(CWnd& wnd, QKeyEvent* event, bool down, const std::function<void()>& qtDefault);
    // True when the Qt timer is one of the window's SetTimer timers (its WM_TIMER is sent).
    static bool Timer(CWnd& wnd, int qtTimerId);
    static void Leave(CWnd& wnd);
    // The top-level widget was minimised, maximised or restored: WM_SIZE. A window without a
    // maximise box that the window manager maximised or made full-screen all the same (some
    // offer that to every window, whatever its hints) goes back to its own size at once.
    static void ShowStateChanged(CWnd& wnd, QWidget& widget);
    static void Close(CWnd& wnd);
    // The widget went away with its parent: the window no longer exists.
    static void WidgetGone(CWnd& wnd);
    // Sets a new widget up as the window's: geometry, fixed client size, flags, client image
    // (white, all of it invalid and to be erased).
    static void SetUp(CWnd& wnd, const CREATESTRUCT& cs, SIZE client, bool child);
    // Cuts the link between the window and its widget, stopping its timers.
    static void Detach(CWnd& wnd);
    // The window whose message is being handled; null outside message handling.
    static CWnd* Current();
    // Sends WM_MOUSEHOVER if one was asked for and the pointer is still inside.
    static void HoverElapsed(CWnd& wnd);
};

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
        if (!wnd)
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
            WndBridge::Paint(*this->wnd, *this, e->region());
    }
};
