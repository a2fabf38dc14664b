/*
 * Checks how a DC draws lines, fills, rounded rectangles and focus rectangles, pixel by pixel. The
 * picture tests draw one shape or path on a small canvas and compare the whole surface, so a stray
 * pixel fails as surely as an absent one. Two line tests go through WalkLine instead: one uses it
 * as the reference for what LineTo paints, the other counts how often it visits each pixel.
 * Throughout, a line paints its start but not its end, and a rectangle excludes its right and
 * bottom edges.
 */
#include "canvas.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_raster.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

#include <QImage>
#include <QRegion>

namespace {

// Three distinct colours, so that a pixel in the wrong ink reads as another letter, or as '?' if
// it is none of them.
const std::map<char, COLORREF> kInk = {
    {'.', RGB(255, 255, 255)}, {'#', RGB(0, 0, 0)}, {'o', RGB(0, 0, 255)}};

// points must hold at least one entry, because the test moves to the front and expects to finish
// at the back. picture shows the whole 7 × 5 canvas.
struct LineCase {
    const char* name;
    std::vector<POINT> points; // move to the first, then a line to each next one
    int style;
    int width;
    std::string picture;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class Lines : public testing::TestWithParam<LineCase> {};

TEST_P(Lines, PaintStartNotEndAndStopAtTheLastPoint) {
    const LineCase& c = GetParam();
    Canvas canvas(7, 5, kInk);
    CPen pen(c.style, c.width, RGB(0, 0, 0));
    canvas.dc().SelectObject(&pen);
    canvas.dc().MoveTo(c.points.front());
    for (std::size_t i = 1; i < c.points.size(); ++i) {
        canvas.dc().LineTo(c.points[i]);
    }
    EXPECT_EQ(canvas.Picture(), c.picture);
    // The position ends on the last point although that pixel is unpainted; the next line then
    // starts there and paints it.
    EXPECT_EQ(canvas.dc().GetCurrentPosition(), c.points.back());
}

// The untouched canvas, for cases that paint nothing. Its size must match the 7 × 5 canvas of the
// test above.
const std::string kBlank = Rows({".......", ".......", ".......", ".......", "......."});

// "shallow" rounds to the nearest row: y is 1 + x / 3, so x 1 gives 1.33 and stays on row 1, x 2
// gives 1.67 and moves to row 2, and x 5 gives 2.67 and moves to row 3. "outline" closes without a
// gap because the last line's unpainted end, (1, 1), is the first line's painted start.
INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    testing::Values(LineCase{"right",
                             {{1, 2}, {5, 2}},
                             PS_SOLID,
                             1,
                             Rows({".......", ".......", ".####..", ".......", "......."})},
                    LineCase{"left",
                             {{5, 2}, {1, 2}},
                             PS_SOLID,
                             1,
                             Rows({".......", ".......", "..####.", ".......", "......."})},
                    LineCase{"down",
                             {{3, 0}, {3, 4}},
                             PS_SOLID,
                             1,
                             Rows({"...#...", "...#...", "...#...", "...#...", "......."})},
                    LineCase{"up",
                             {{3, 4}, {3, 0}},
                             PS_SOLID,
                             1,
                             Rows({".......", "...#...", "...#...", "...#...", "...#..."})},
                    LineCase{"diagonal",
                             {{0, 0}, {4, 4}},
                             PS_SOLID,
                             1,
                             Rows({"#......", ".#.....", "..#....", "...#...", "......."})},
                    LineCase{"diagonal up-left",
                             {{5, 4}, {1, 0}},
                             PS_SOLID,
                             1,
                             Rows({".......", "..#....", "...#...", "....#..", ".....#."})},
                    LineCase{"shallow",
                             {{0, 1}, {6, 3}},
                             PS_SOLID,
                             1,
                             Rows({".......", "##.....", "..###..", ".....#.", "......."})},
                    LineCase{"zero length", {{3, 2}, {3, 2}}, PS_SOLID, 1, kBlank},
                    LineCase{"null pen", {{1, 2}, {5, 2}}, PS_NULL, 1, kBlank},
                    LineCase{"outline",
                             {{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}},
                             PS_SOLID,
                             1,
                             Rows({".......", ".#####.", ".#...#.", ".#####.", "......."})},
                    LineCase{"2 wide across adds the row above",
                             {{1, 2}, {5, 2}},
                             PS_INSIDEFRAME,
                             2,
                             Rows({".......", ".####..", ".####..", ".......", "......."})},
                    LineCase{"2 wide down adds the column left",
                             {{3, 0}, {3, 4}},
                             PS_INSIDEFRAME,
                             2,
                             Rows({"..##...", "..##...", "..##...", "..##...", "......."})},
                    LineCase{"3 wide up is centred",
                             {{3, 4}, {3, 1}},
                             PS_INSIDEFRAME,
                             3,
                             Rows({".......", ".......", "..###..", "..###..", "..###.."})},
                    LineCase{"3 wide clipped at the edge",
                             {{0, 4}, {4, 4}},
                             PS_SOLID,
                             3,
                             Rows({".......", ".......", ".......", "####...", "####..."})}));

// Horizontal and vertical lines, drawn as spans, paint what the walk and the pen's widening
// give, in both directions, for every width, over the edges and through a clip region.
TEST(Lines, AxisParallelLinesPaintTheWalkWidenedAcross) {
    // Two separate bands: rows 0-4 at full width, and rows 7-11 in columns 3-8 only. A vertical
    // line at x 5 therefore has to break at rows 5 and 6 and resume.
    const QRegion clip = QRegion(0, 0, 12, 5) + QRegion(3, 7, 6, 5);
    // The set includes lines that start and end off the image, such as x -3 to 20, and one whose
    // only step, (2, 8), lies just left of the lower band, so nothing of it may appear.
    const POINT ends[][2] = {{{1, 4}, {10, 4}}, {{10, 4}, {1, 4}},  {{5, 0}, {5, 11}},
                             {{5, 11}, {5, 0}}, {{-3, 0}, {20, 0}}, {{11, 13}, {11, -2}},
                             {{2, 8}, {3, 8}}};
    for (int width = 1; width <= 3; ++width) {
        for (const auto& [from, to] : ends) {
            QImage drawn(12, 12, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            QImage expected = drawn;
            CDC dc;
            AttachImage(dc, &drawn, clip);
            CPen pen(PS_INSIDEFRAME, width, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            dc.MoveTo(from);
            dc.LineTo(to);
            WalkLine(from.x, from.y, to.x, to.y, [&](int px, int py, bool xMajor) {
                // Integer division rounds towards zero, which gives offsets 0 to 0 for width 1, -1
                // to 0 for width 2 and -1 to 1 for width 3. An even width thus gets its extra
                // pixel above or to the left.
                for (int offset = -width / 2; offset <= (width - 1) / 2; ++offset) {
                    // Widening goes across the line: up and down when it runs mainly along x,
                    // sideways otherwise.
                    const QPoint p = xMajor ? QPoint(px, py + offset) : QPoint(px + offset, py);
                    // The walk knows neither the image bounds nor the clip region, so both are
                    // applied here before the pixel is set.
                    if (expected.rect().contains(p) && clip.contains(p))
                        expected.setPixel(p, qRgb(0, 0, 0));
                }
            });
            EXPECT_EQ(drawn, expected) << "width " << width << " from (" << from.x << ", " << from.y
                                       << ") to (" << to.x << ", " << to.y << ")";
        }
    }
}

// A closed outline drawn as four lines, each from where the last one ended, paints each
// pixel of the (w + 1) × (h + 1) border exactly once and nothing else.
TEST(Lines, ClosedOutlinePaintsEachBorderPixelOnce) {
    // One large outline, and small ones where opposite sides touch: at 1 × 1 the border is just
    // four pixels, each painted by a different line.
    for (const SIZE size : {SIZE{42, 48}, SIZE{1, 1}, SIZE{3, 1}, SIZE{1, 4}}) {
        const int x = 5;
        const int y = 7;
        const std::vector<POINT> corners = {
            {x, y}, {x + size.cx, y}, {x + size.cx, y + size.cy}, {x, y + size.cy}, {x, y}};
        // Visits per pixel; a corner painted by two lines would count 2, which a picture could not
        // show.
        std::map<std::pair<int, int>, int> hits;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            WalkLine(corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y,
                     [&hits](int px, int py, bool) {
                         ++hits[{px, py}];
                     });
        }
        // Each side paints its length without its end, so the four add up to 2(w + h): 42 × 48
        // gives 180. Together with a count of 1 for each pixel, this rules out gaps and overlaps.
        const int border = 2 * (size.cx + size.cy);
        EXPECT_EQ(static_cast<int>(hits.size()), border) << size.cx << "x" << size.cy;
        for (const auto& [pixel, count] : hits) {
            const bool onBorder = pixel.first == x || pixel.first == x + size.cx ||
                                  pixel.second == y || pixel.second == y + size.cy;
            EXPECT_TRUE(onBorder && count == 1) << pixel.first << "," << pixel.second;
        }
    }
}

// rect is in canvas pixels and may be empty, inverted or partly outside; hollow selects a brush
// that paints nothing.
struct FillCase {
    const char* name;
    RECT rect;
    bool hollow;
    std::string picture;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class Fills : public testing::TestWithParam<FillCase> {};

TEST_P(Fills, PaintLeftTopInclusiveRightBottomExclusive) {
    const FillCase& c = GetParam();
    Canvas canvas(6, 4, kInk);
    CBrush brush;
    if (c.hollow) {
        brush.CreateHollowBrush();
    } else {
        brush.CreateSolidBrush(RGB(0, 0, 255));
    }
    canvas.dc().FillRect(&c.rect, &brush);
    EXPECT_EQ(canvas.Picture(), c.picture);
}

// The "inside" rectangle, 1 to 4 by 1 to 3, covers columns 1-3 and rows 1-2. The inverted one is
// not swapped into order but paints nothing, just like the empty one. Over the edges, only the
// part from (0, 0) on is painted.
INSTANTIATE_TEST_SUITE_P(
    Table, Fills,
    testing::Values(
        FillCase{"inside", {1, 1, 4, 3}, false, Rows({"......", ".ooo..", ".ooo..", "......"})},
        FillCase{"one pixel", {5, 3, 6, 4}, false, Rows({"......", "......", "......", ".....o"})},
        FillCase{"empty", {2, 1, 2, 4}, false, Rows({"......", "......", "......", "......"})},
        FillCase{"inverted", {4, 3, 1, 1}, false, Rows({"......", "......", "......", "......"})},
        FillCase{"over the edges",
                 {-2, -1, 2, 2},
                 false,
                 Rows({"oo....", "oo....", "......", "......"})},
        FillCase{
            "hollow brush", {0, 0, 6, 4}, true, Rows({"......", "......", "......", "......"})}));

// ellipse is the width and height of the corner ellipse, as RoundRect takes it; picture is the
// whole 9 × 7 canvas.
struct RoundCase {
    const char* name;
    RECT rect;
    POINT ellipse;
    int penWidth;
    int brush; // stock brush index
    std::string picture;
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
};

class RoundRects : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundRects, OutlineInsideWithRoundedCorners) {
    const RoundCase& c = GetParam();
    // The ground is neither black nor white, so pixels left alone, such as the cut corners or a
    // hollow inside, can be told from outline and fill.
    Canvas canvas(9, 7,
                  {{'.', RGB(101, 101, 154)}, {'#', RGB(0, 0, 0)}, {'o', RGB(255, 255, 255)}});
    CPen pen(PS_INSIDEFRAME, c.penWidth, RGB(0, 0, 0));
    canvas.dc().SelectObject(&pen);
    canvas.dc().SelectStockObject(c.brush);
    canvas.dc().RoundRect(&c.rect, c.ellipse);
    EXPECT_EQ(canvas.Picture(), c.picture);
}

// A 5 × 5 ellipse cuts one pixel from each corner; a 7 × 7 one cuts two from the outer row and one
// from the next. With a 2 wide pen the outer shape stays the same and the fill shrinks: 8 × 6 less
// two pixels on each side leaves 4 × 2.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundRects,
    testing::Values(RoundCase{"5 x 5 corners",
                              {0, 0, 8, 6},
                              {5, 5},
                              1,
                              WHITE_BRUSH,
                              Rows({".######..", "#oooooo#.", "#oooooo#.", "#oooooo#.", "#oooooo#.",
                                    ".######..", "........."})},
                    RoundCase{"hollow brush keeps the inside",
                              {1, 1, 9, 7},
                              {5, 5},
                              1,
                              NULL_BRUSH,
                              Rows({".........", "..######.", ".#......#", ".#......#", ".#......#",
                                    ".#......#", "..######."})},
                    RoundCase{"7 x 7 corners",
                              {0, 0, 9, 7},
                              {7, 7},
                              1,
                              WHITE_BRUSH,
                              Rows({"..#####..", ".#ooooo#.", "#ooooooo#", "#ooooooo#", "#ooooooo#",
                                    ".#ooooo#.", "..#####.."})},
                    RoundCase{"2 wide pen grows inwards",
                              {0, 0, 8, 6},
                              {5, 5},
                              2,
                              WHITE_BRUSH,
                              Rows({".######..", "########.", "##oooo##.", "##oooo##.", "########.",
                                    ".######..", "........."})}));

TEST(FocusRect, InvertsEveryOtherOutlinePixelAndUndoesItself) {
    // 'c' is the exact inverse of the ground: (255, 0, 0) becomes (0, 255, 255).
    Canvas canvas(7, 5, {{'.', RGB(255, 0, 0)}, {'c', RGB(0, 255, 255)}});
    const RECT rect{1, 1, 6, 5};
    canvas.dc().DrawFocusRect(&rect);
    // The inverted outline pixels are those whose x + y is even: (1, 1), (3, 1) and (5, 1) at the
    // top, but (2, 4) and (4, 4) at the bottom. Row 2 has none, as 1 + 2 and 5 + 2 are odd.
    EXPECT_EQ(canvas.Picture(), Rows({".......", ".c.c.c.", ".......", ".c...c.", "..c.c.."}));
    // Inverting the same pixels again brings the ground back, so the pattern must depend only on
    // the rectangle.
    canvas.dc().DrawFocusRect(&rect);
    EXPECT_EQ(canvas.Picture(), Rows({".......", ".......", ".......", ".......", "......."}));
}

} // namespace
