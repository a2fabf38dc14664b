/*
 * Checks copying between DCs, drawing through a clip region, and saving and restoring DC state.
 * The copy tests paint a source from letters, blit it onto a second canvas and compare that
 * canvas's picture, so an offset or clipping error shows as a misplaced letter. The clip tests
 * attach a QImage that the test itself owns and read its pixels directly. A bitmap is selected or
 * an image attached before drawing, since that is what the DC draws into.
 */
#include "canvas.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/gdi_qt.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Nine distinct colours for the letters of a 3 × 3 source picture, and '.' for the ground.
std::map<char, COLORREF> Letters() {
    std::map<char, COLORREF> palette = {{'.', RGB(255, 255, 255)}};
    for (int i = 0; i < 9; ++i) {
        palette['A' + i] = RGB(20 * i, 100, 200 - 10 * i);
    }
    return palette;
}

// x and y are in the target, xSrc and ySrc in the source; picture is the whole 5 × 4 target
// afterwards.
struct BlitCase {
    const char* name;
    int x, y, width, height, xSrc, ySrc;
    std::string picture;
    friend void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }
};

class Blits : public testing::TestWithParam<BlitCase> {};

TEST_P(Blits, CopyOnlyWhatLiesInsideSourceAndTarget) {
    const BlitCase& c = GetParam();
    Canvas source(3, 3, Letters());
    source.Paint(Rows({"ABC", "DEF", "GHI"}));
    Canvas target(5, 4, Letters());
    EXPECT_TRUE(
        target.dc().BitBlt(c.x, c.y, c.width, c.height, &source.dc(), c.xSrc, c.ySrc, SRCCOPY));
    EXPECT_EQ(target.Picture(), c.picture);
}

// Clipping must not shift what remains. In "past the left", A would land at x -1 and is dropped,
// so B lands at 0. In "before the source", the copy starts at source (-1, -1), which does not
// exist, so A lands one further each way than (1, 1), at (2, 2).
INSTANTIATE_TEST_SUITE_P(
    Table, Blits,
    testing::Values(
        BlitCase{"inside", 1, 1, 3, 3, 0, 0, Rows({".....", ".ABC.", ".DEF.", ".GHI."})},
        BlitCase{"past the left", -1, 0, 3, 3, 0, 0, Rows({"BC...", "EF...", "HI...", "....."})},
        BlitCase{"past the top", 0, -2, 3, 3, 0, 0, Rows({"GHI..", ".....", ".....", "....."})},
        BlitCase{"past the right", 3, 0, 3, 3, 0, 0, Rows({"...AB", "...DE", "...GH", "....."})},
        BlitCase{"past the bottom", 0, 2, 3, 3, 0, 0, Rows({".....", ".....", "ABC..", "DEF.."})},
        BlitCase{"beyond the source", 0, 0, 5, 4, 1, 1, Rows({"EF...", "HI...", ".....", "....."})},
        BlitCase{"before the source", 1, 1, 3, 3, -1, -1,
                 Rows({".....", ".....", "..AB.", "..DE."})},
        BlitCase{"empty size", 0, 0, 0, 3, 0, 0, Rows({".....", ".....", ".....", "....."})}));

TEST(Blits, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
    Canvas canvas(4, 1, Letters());
    canvas.Paint("ABC.");
    // Source and target share two pixels. Copying left to right without a buffer would read its
    // own output and give AAAA.
    canvas.dc().BitBlt(1, 0, 3, 1, &canvas.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Picture(), "AABC\n");
}

TEST(Blits, FromAMissingPictureChangesNothing) {
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(UINT{9999}));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&missing);
    Canvas target(3, 2, Letters());
    // The bitmap was selected although its load failed; the blit still reports success.
    EXPECT_TRUE(target.dc().BitBlt(0, 0, 3, 2, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(target.Picture(), Rows({"...", "..."}));
}

TEST(Blits, StretchTakesTheNearestPixelAboveLeft) {
    Canvas source(2, 2, Letters());
    source.Paint(Rows({"AB", "CD"}));
    Canvas target(5, 4, Letters());
    // Target pixel (x, y) takes source pixel (x / 2, y / 2), so columns 2 and 3 both read column
    // 1. Column 4 is outside the stretched area.
    EXPECT_TRUE(target.dc().StretchBlt(0, 0, 4, 4, &source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(target.Picture(), Rows({"AABB.", "AABB.", "CCDD.", "CCDD."}));
}

// Pictures load paletted: they copy out in their table's colours (black past its end) and
// still take drawing, in 32 bits from then on.
TEST(Blits, PalettedPictureCopiesItsColoursAndTakesDrawing) {
    std::map<char, COLORREF> letters = Letters();
    letters['#'] = RGB(0, 0, 0);
    QImage paletted(3, 1, QImage::Format_Indexed8);
    paletted.setColorTable(
        {qRgb(GetRValue(letters['A']), GetGValue(letters['A']), GetBValue(letters['A'])),
         qRgb(GetRValue(letters['B']), GetGValue(letters['B']), GetBValue(letters['B']))});
    paletted.setPixel(0, 0, 1);
    paletted.setPixel(1, 0, 0);
    paletted.setPixel(2, 0, 5);
    CBitmap picture;
    SetBitmapImage(picture, paletted);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&picture);
    Canvas target(4, 1, letters);
    EXPECT_TRUE(target.dc().BitBlt(1, 0, 3, 1, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(target.Picture(), ".BA#\n");

    // C is not in the two-entry table, so this fill needs the picture to have left its palette;
    // pixel 1 checks that the change kept the rest.
    CBrush c(letters['C']);
    const RECT first{0, 0, 1, 1};
    memory.FillRect(&first, &c);
    EXPECT_EQ(memory.GetPixel(0, 0), letters['C']);
    EXPECT_EQ(memory.GetPixel(1, 0), letters['A']);
}

// A window-style DC: draws into an image it does not own and records what it presented.
class RecordingDC : public CDC {
public:
    std::vector<RECT> presented;

protected:
    void OnDrawn(const RECT& touched) override { presented.push_back(touched); }
};

TEST(ClipRegion, DiscardsDrawingOutsideAndPresentsTheTouchedBox) {
    QImage window(6, 4, QImage::Format_RGB32);
    window.fill(Qt::white);
    RecordingDC dc;
    // The region is columns 1-2 of rows 1-2 plus the pixel (4, 0). The DC draws into window
    // itself, so window is declared first and outlives it.
    AttachImage(dc, &window, QRegion(1, 1, 2, 2) + QRegion(4, 0, 1, 1));
    CBrush black(RGB(0, 0, 0));
    const RECT all{0, 0, 6, 4};
    dc.FillRect(&all, &black);
    // Row 3 misses the region, so this fill must not be presented and the count below stays at
    // one.
    const RECT outside{0, 3, 6, 4};
    dc.FillRect(&outside, &black);
    std::string picture;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            picture += window.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
        }
        picture += '\n';
    }
    EXPECT_EQ(picture, Rows({"....#.", ".##...", ".##...", "......"}));
    ASSERT_EQ(dc.presented.size(), 1u);
    // One box bounds both parts of the region, gap included; right 5 and bottom 3 are exclusive.
    EXPECT_EQ(dc.presented[0], (RECT{1, 0, 5, 3}));
}

TEST(ClipRegion, ImagesOfAnotherPixelLayoutAreNotWrittenInto) {
    QImage narrow(4, 4, QImage::Format_RGB16);
    narrow.fill(Qt::white);
    // A deep copy, so a write into narrow's pixels cannot change both sides of the comparison.
    const QImage before = narrow.copy();
    CDC dc;
    AttachImage(dc, &narrow);
    CBrush black(RGB(0, 0, 0));
    const RECT all{0, 0, 4, 4};
    dc.FillRect(&all, &black);
    EXPECT_EQ(narrow, before);
}

TEST(DeviceState, SelectReturnsThePreviousAndRestoreGoesBack) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CGdiObject* stockPen = GetStockObject(BLACK_PEN);
    EXPECT_EQ(dc.SelectObject(&red), stockPen);
    const int first = dc.SaveDC();
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.MoveTo(7, 8);
    dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    // Restoring the outer save also drops the one nested in it, so changes made before and after
    // the second save all go back.
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{0, 0}));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_FALSE(dc.RestoreDC(-1)); // both saves are gone
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), &red);
}

} // namespace
