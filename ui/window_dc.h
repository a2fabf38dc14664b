#pragma once
// A device context over the window's client area that shows what it drew in one go when it
// is released, instead of after every drawing call as a client DC does, and only when the
// pixels of the area it was made for changed: a ball (17 calls) reaches the screen as one
// update, and the time bar, redrawn ten times a second although its end moves only every few
// ticks, reaches it only when it looks different. Drawing that must be on screen before a
// wait (the joining path) keeps using a client DC.

#include "platform/gdi/dc.h"

#include <QImage>

class CWnd;

class CWindowDC final : public CDC {
public:
    // Draws anywhere in the client area; `area` is where the caller means to draw.
    CWindowDC(CWnd* pWnd, const RECT& area);
    // Shows the bounding box of everything drawn, unless all of it lay inside `area` and left
    // its pixels as they were.
    ~CWindowDC() override;

protected:
    void OnDrawn(const RECT& touched) override;

private:
    bool AreaChanged() const;

    CWnd* m_wnd;
    QRect m_area;
    QImage m_before;
    RECT m_touched{};
};
