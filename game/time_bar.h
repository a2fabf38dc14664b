#pragma once
// The game clock in time units. The rules fill it and take time off; whoever draws it
// first lowers a value above the full clock, which is the only place the clock is limited.

#include "base/object.h"
#include "base/types.h"

#include <algorithm>

// The drawing side lives with the window layer; the rules only name it.
class CDC;

// The bar's full length in pixels, whatever the width of the rectangle it is drawn into.
inline constexpr int kTimeBarLength = 362;

// The column where the filled part ends and the divider stands for a bar starting at `left`:
// left - 1 + floor(362 × value / max), computed in double precision and truncated toward
// zero, so an empty clock puts it on the frame's left edge. `max` must not be zero.
inline int TimeBarFillEnd(int value, int max, int left) {
    const double fraction = static_cast<double>(value) / static_cast<double>(max);
    return static_cast<int>(fraction * kTimeBarLength + left - 1.0);
}

// However slowly a clock runs, its timer wakes at least this often (in ticks).
inline constexpr int kMaxTicksAsleep = 100;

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

    // How many ticks of `step` units from now the bar drawn from column `left` first shows
    // another divider column or the clock reaches zero (and runs out), counting from the
    // value a drawing leaves; 1 … kMaxTicksAsleep, the latter also when the bar cannot move.
    int TicksUntilItMoves(int step, int left) const {
        int value = std::min(m_nValue, m_nMax);
        const int shown = TimeBarFillEnd(value, m_nMax, left);
        for (int ticks = 1; ticks < kMaxTicksAsleep; ++ticks) {
            value -= step;
            if (value <= 0 || TimeBarFillEnd(std::min(value, m_nMax), m_nMax, left) != shown)
                return ticks;
        }
        return kMaxTicksAsleep;
    }

    // Draws the bar into (left, top)-(right, bottom) on `pDC`: the filled part in eleven row
    // colours, the empty part in m_crBar, a black frame one pixel outside the rectangle and a
    // divider where the fill ends; lowers m_nValue to m_nMax first. TRUE. Defined in components/.
    BOOL Draw(CDC* pDC, int left, int top, int right, int bottom);
};
