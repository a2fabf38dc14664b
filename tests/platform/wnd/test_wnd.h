#pragma once
// A window for tests: records the messages it gets and runs hooks a test sets.

#include "platform/gdi/dc_qt.h"
#include "platform/wnd/afx.h"

#include <functional>
#include <vector>

#include <QRegion>

struct Message {
    UINT message = 0;
    UINT code = 0;
    POINT point{};
    UINT flags = 0;
};

class TestWnd : public CWnd {
public:
    // A popup window without a frame: its client is exactly width × height.
    BOOL Create(int width, int height, DWORD style = WS_POPUP) {
        WNDCLASS wc;
        wc.lpszClassName = "TestWnd";
        AfxRegisterClass(&wc);
        return CreateEx(0, "TestWnd", "Test", style, 0, 0, width, height, nullptr, nullptr);
    }
    // Routes a command id to a counter, as a message map's ON_COMMAND entry.
    void RouteCommand(UINT id) { OnCommandRoute(id, &TestWnd::CountCommand); }

    std::vector<Message> messages;
    std::vector<UINT_PTR> ticks;
    std::vector<QRegion> paints;
    int erases = 0;
    int commands = 0;
    std::function<void(UINT_PTR)> onTimer;
    std::function<void(CDC&)> onPaint;
    // Cleared: the paint handler runs `onUnbegunPaint` and returns without a paint DC.
    bool beginsPaint = true;
    std::function<void()> onUnbegunPaint;

protected:
    void OnPaint() override {
        if (!beginsPaint) {
            if (onUnbegunPaint)
                onUnbegunPaint();
            return;
        }
        CPaintDC dc(this);
        paints.push_back(PaintedRegion(dc));
        if (onPaint)
            onPaint(dc);
    }
    BOOL OnEraseBkgnd(CDC*) override {
        ++erases;
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        ticks.push_back(id);
        if (onTimer)
            onTimer(id);
    }
    void OnSize(UINT type, int cx, int cy) override { Record(WM_SIZE, type, {cx, cy}, 0); }
    void OnMouseMove(UINT flags, POINT pt) override { Record(WM_MOUSEMOVE, 0, pt, flags); }
    void OnLButtonDown(UINT flags, POINT pt) override { Record(WM_LBUTTONDOWN, 0, pt, flags); }
    void OnLButtonDblClk(UINT flags, POINT pt) override { Record(WM_LBUTTONDBLCLK, 0, pt, flags); }
    void OnRButtonDown(UINT flags, POINT pt) override { Record(WM_RBUTTONDOWN, 0, pt, flags); }
    void OnKeyDown(UINT key, UINT, UINT flags) override { Record(WM_KEYDOWN, key, {}, flags); }
    void OnKeyUp(UINT key, UINT, UINT flags) override { Record(WM_KEYUP, key, {}, flags); }
    void OnSysKeyDown(UINT key, UINT, UINT flags) override {
        Record(WM_SYSKEYDOWN, key, {}, flags);
    }
    void OnSysKeyUp(UINT key, UINT, UINT flags) override { Record(WM_SYSKEYUP, key, {}, flags); }
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        Record(message, static_cast<UINT>(wParam), {}, static_cast<UINT>(lParam));
        return static_cast<LRESULT>(wParam + lParam);
    }

private:
    void CountCommand() { ++commands; }
    void Record(UINT message, UINT code, POINT pt, UINT flags) {
        messages.push_back({message, code, pt, flags});
    }
    // The region the paint DC may draw in: after a fill with one colour, a fill with another
    // changes exactly the pixels inside it.
    static QRegion PaintedRegion(CDC& dc) {
        QImage* image = Surface(dc);
        if (!image)
            return {};
        RECT all{0, 0, image->width(), image->height()};
        CBrush first(RGB(1, 2, 3));
        CBrush second(RGB(4, 5, 6));
        dc.FillRect(&all, &first);
        const QImage before = image->copy();
        dc.FillRect(&all, &second);
        QRegion region;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (image->pixel(x, y) != before.pixel(x, y))
                    region += QRect(x, y, 1, 1);
        return region;
    }
};
