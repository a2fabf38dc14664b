#pragma once
// Device contexts for a window's client area. Both draw into the window's persistent client
// image (client coordinates).

#include "platform/gdi/dc.h"

#include <cstdint>
#include <vector>

class CWnd;

// What a paint began with: the DC, whether the background was to be erased, and the rectangle
// around the region to paint.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
};

// The paint DC of an OnPaint handler: taking it validates the invalid region (erasing first
// when asked for) and limits drawing to that region; the paint shows the pixels when the
// handler returns. With nothing invalid it draws nowhere.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;
};

// A DC over the whole client area that shows each drawing call's pixels on screen before the
// call returns, so they can be seen during a following wait. One made during the window's
// WM_PAINT draws into the same image and shows with the paint.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

    // True when the DC draws on `wnd`.
    bool IsOf(const CWnd* wnd) const { return m_wnd == wnd; }

protected:
    void OnDrawn(const RECT& touched) override;

private:
    CWnd* m_wnd;
};

// A DC over the whole client area that shows what it drew in one go when it is released,
// instead of after every drawing call as a client DC does: a ball (17 calls) reaches the
// screen as one update. Drawing that must be on screen before a wait (the joining path) keeps
// using a client DC.
class CBatchedClientDC final : public CDC {
public:
    // Shows the bounding box of everything drawn.
    explicit CBatchedClientDC(CWnd* pWnd);
    // Shows it only when the drawing left `watched` or changed its pixels: the time bar is
    // redrawn on every tick, but its end moves only every few.
    CBatchedClientDC(CWnd* pWnd, const RECT& watched);
    ~CBatchedClientDC() override;

protected:
    void OnDrawn(const RECT& touched) override;

private:
    bool WatchedAreaChanged() const;
    std::vector<std::uint32_t> WatchedPixels() const;

    CWnd* m_wnd;
    bool m_watching = false;
    RECT m_watched{};
    std::vector<std::uint32_t> m_before;
    RECT m_touched{};
};
