#pragma once
// The shapes device contexts paint, as pure pixel geometry.

#include <cstdint>
#include <cstdlib>

// Calls plot(x, y, xMajor) for each pixel of the line from (x0, y0) towards (x1, y1): the start
// pixel and every pixel up to, not including, the end pixel; nothing for a zero-length line. Along
// the main direction each step moves one pixel; across it the pixel nearest the ideal line is
// taken, halves rounding away from the start.
template <typename Plot> void WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x1) - x0);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(y1) - y0);
    const int sx = x1 < x0 ? -1 : 1;
    const int sy = y1 < y0 ? -1 : 1;
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    for (std::int64_t i = 0; i < major; ++i) {
        const auto across = static_cast<int>((2 * i * minor + major) / (2 * major));
        const auto along = static_cast<int>(i);
        if (xMajor) {
            plot(x0 + sx * along, y0 + sy * across, true);
        } else {
            plot(x0 + sx * across, y0 + sy * along, false);
        }
    }
}

// True when pixel (x, y) belongs to the rectangle left <= x < right, top <= y < bottom with
// corners rounded by an ellipse of ew × eh pixels: the pixel's centre lies inside the ellipse
// placed in the nearest corner (or anywhere in the rectangle away from the corners).
inline bool InRoundRect(int x, int y, int left, int top, int right, int bottom, int ew, int eh) {
    if (x < left || x >= right || y < top || y >= bottom) {
        return false;
    }
    if (ew <= 0 || eh <= 0) {
        return true;
    }
    auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    };
    // Doubled coordinates keep the pixel centres and the ellipse radii integral.
    const std::int64_t px = 2 * static_cast<std::int64_t>(x) + 1;
    const std::int64_t py = 2 * static_cast<std::int64_t>(y) + 1;
    const std::int64_t dx =
        px - clamp(px, 2 * std::int64_t{left} + ew, 2 * std::int64_t{right} - ew);
    const std::int64_t dy =
        py - clamp(py, 2 * std::int64_t{top} + eh, 2 * std::int64_t{bottom} - eh);
    const std::int64_t w2 = std::int64_t{ew} * ew;
    const std::int64_t h2 = std::int64_t{eh} * eh;
    return dx * dx * h2 + dy * dy * w2 <= w2 * h2;
}
