#pragma once
// The geometry CTimeBar::Draw works with, shared with its tests.

#include "game/time_bar.h"

// The bar's full length in pixels, whatever the width of the rectangle it is drawn into.
inline constexpr int kTimeBarLength = 362;
// The number of coloured rows, whatever the height of the rectangle.
inline constexpr int kTimeBarRows = 11;

// The colour of row `row` (0 at the top … 10) of the filled part.
COLORREF TimeBarRowColor(int row);

// The column where the filled part ends and the divider stands for a bar starting at `left`:
// left - 1 + floor(362 × value / max), computed in double precision and truncated toward
// zero, so an empty clock puts it on the frame's left edge. `max` must not be zero.
int TimeBarFillEnd(int value, int max, int left);
