#pragma once
// The game clock in time units. The rules fill it and take time off; whoever draws it
// first lowers a value above the full clock, which is the only place the clock is limited.

#include "base/object.h"
#include "base/types.h"

// The drawing side lives with the window layer; the rules only name it.
class CDC;

class CTimeBar : public CObject {
public:
    COLORREF m_crBar = RGB(255, 255, 255); // colour of the bar's empty part
    int m_nMax = 0;                        // the full clock
    int m_nValue = 0;                      // the units left

    // Lowers m_nValue to m_nMax when it is larger; a value below zero is kept.
    void ClampToMax() {
        if (m_nValue > m_nMax)
            m_nValue = m_nMax;
    }

    // Draws the bar into (left, top)-(right, bottom) on `pDC`: the filled part in eleven row
    // colours, the empty part in m_crBar, a black frame one pixel outside the rectangle and a
    // divider where the fill ends; lowers m_nValue to m_nMax first. TRUE. Defined in ui/.
    BOOL Draw(CDC* pDC, int left, int top, int right, int bottom);
};
