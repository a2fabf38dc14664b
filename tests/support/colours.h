#pragma once
// Colours the tests read off the game's drawing, named once so that the tests of one piece
// agree on them, and the reading of one pixel as such a colour.

#include "base/types.h"

#include <QImage>

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// The hover button: its violet corners, the ring the pointer lights (hot) and the one the
// keyboard focus draws, edge by edge.
inline constexpr COLORREF kViolet = RGB(101, 101, 154);
inline constexpr COLORREF kHotLeft = RGB(250, 196, 88);
inline constexpr COLORREF kHotRight = RGB(251, 202, 106);
inline constexpr COLORREF kHotTop = RGB(252, 210, 121);
inline constexpr COLORREF kHotBottom = RGB(229, 151, 0);
inline constexpr COLORREF kFocusLeft = RGB(153, 198, 252);
inline constexpr COLORREF kFocusRight = RGB(162, 189, 252);
inline constexpr COLORREF kFocusTopBottom = RGB(162, 201, 255);
// Its face at (4, 10) at rest and with the focus.
inline constexpr COLORREF kRestFace = RGB(245, 245, 249);
inline constexpr COLORREF kActiveFace = RGB(245, 245, 248);
// A pixel of the dotted focus rectangle: the colour under it inverted.
constexpr COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// The leaderboard's names and scores.
inline constexpr COLORREF kLeaderboardText = RGB(29, 109, 163);

// The colour of the image's pixel at (x, y).
inline COLORREF PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
