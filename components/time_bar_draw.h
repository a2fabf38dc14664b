#pragma once
// The geometry CTimeBar::Draw works with, shared with its tests.

#include "game/time_bar.h"

// The number of coloured rows, whatever the height of the rectangle.
inline constexpr int kTimeBarRows = 11;

// The colour of row `row` (0 at the top … 10) of the filled part.
COLORREF TimeBarRowColor(int row);
