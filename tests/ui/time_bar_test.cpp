// The time bar's pixels on the platform's image: the fill, the empty part, the frame and the
// divider for each kind of clock value, and the clamp that Draw stores.

#include "components/time_bar_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "tests/support/colours.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr COLORREF kGround = RGB(90, 40, 20);

// The colours of the eleven rows, from the top.
constexpr COLORREF kRows[kTimeBarRows] = {
    RGB(176, 211, 247), RGB(177, 211, 247), RGB(173, 208, 247), RGB(162, 202, 245),
    RGB(144, 192, 243), RGB(132, 185, 243), RGB(125, 174, 228), RGB(106, 147, 193),
    RGB(86, 122, 158),  RGB(68, 96, 126),   RGB(54, 75, 98),
};

struct BarCase {
    const char* name;
    int value;
    int top;
    int bottom;
    int end;    // the divider's column
    int stored; // m_nValue after Draw
};

// What the bar's description says each pixel holds, for the bar at x 207 … 568.
COLORREF Expected(const BarCase& c, int x, int y) {
    const int left = 207;
    const int right = 569;
    const bool frameRow = (y == c.top - 1 || y == c.bottom) && x >= left - 1 && x <= right + 1;
    const bool frameColumn = (x == left - 1 || x == right + 1) && y >= c.top - 1 && y <= c.bottom;
    const bool divider = x == c.end && y >= c.top - 1 && y <= c.bottom;
    if (frameRow || frameColumn || divider)
        return kBlack;
    if (y < c.top || y >= c.top + kTimeBarRows)
        return kGround;
    if (x >= left && x < c.end)
        return kRows[y - c.top];
    if (x > c.end && x < right)
        return kWhite;
    return kGround;
}

class TimeBarPixels : public testing::TestWithParam<BarCase> {
protected:
    void SetUp() override {
        m_bitmap.CreateCompatibleBitmap(nullptr, 600, 70);
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(&m_bitmap);
        CBrush ground(kGround);
        const RECT all{0, 0, 600, 70};
        m_dc.FillRect(&all, &ground);
    }

    CBitmap m_bitmap;
    CDC m_dc;
};

TEST_P(TimeBarPixels, MatchTheBarsLayout) {
    const BarCase& c = GetParam();
    CTimeBar bar;
    bar.m_nMax = 10000;
    bar.m_nValue = c.value;
    CPen* penBefore = m_dc.GetCurrentPen();
    EXPECT_EQ(bar.Draw(&m_dc, 207, c.top, 569, c.bottom), TRUE);
    EXPECT_EQ(bar.m_nValue, c.stored);
    EXPECT_EQ(m_dc.GetCurrentPen(), penBefore);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 600; ++x) {
            if (m_dc.GetPixel(x, y) != Expected(c, x, y) && wrong++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Values, TimeBarPixels,
    testing::Values(BarCase{"full", 10000, 44, 55, 568, 10000}, BarCase{"empty", 0, 44, 55, 206, 0},
                    BarCase{"half", 5000, 44, 55, 387, 5000},
                    BarCase{"bonusAboveFullIsClampedAndStored", 10075, 44, 55, 568, 10000},
                    // The end lies left of the frame: white runs from it over the frame's column.
                    BarCase{"negative", -400, 44, 55, 191, -400},
                    BarCase{"lowerRectangleKeepsElevenRows", 7000, 44, 50, 459, 7000},
                    BarCase{"tallerRectangleKeepsElevenRows", 2500, 44, 62, 296, 2500}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST(TimeBarFillEnd, DoublePrecisionAgreesWithTheIntegerFloorOverTheClocksRange) {
    for (int value = -5600; value <= 10000; ++value) {
        const int numerator = 362 * value;
        const int floored = numerator / 10000 - (numerator % 10000 < 0 ? 1 : 0);
        ASSERT_EQ(TimeBarFillEnd(value, 10000, 207), 206 + floored) << "value " << value;
    }
}

TEST(TimeBarFillEnd, KeepsTheFullLengthWhateverTheRectanglesWidth) {
    EXPECT_EQ(TimeBarFillEnd(10000, 10000, 10), 371);
    EXPECT_EQ(TimeBarFillEnd(2000, 4000, 0), 180);
}

} // namespace
