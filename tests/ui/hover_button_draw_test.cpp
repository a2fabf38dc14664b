// The hover button's pixels on the platform's image, drawn straight through DrawItem: the
// looks of each state, the face rectangle and its gradient, the violet corners and the
// caption's place.

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "test_hover_button.h"
#include "tests/support/colours.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Most expectations below are written out for this size: the columns 2 to 67 and rows 2 to 18 of
// the face, its centre (35, 10), and the coordinates in the pixel tables. Changing either number
// means working all of them out again.
constexpr int kWidth = 70;
constexpr int kHeight = 20;

using Points = std::set<std::pair<int, int>>;

// A 70 × 20 surface that starts grey, so that anything the button leaves unpainted shows.
class Surface {
public:
    // The bitmap has to be selected into the context before the fill, because the fill paints
    // whatever the context holds at that moment. The fill covers the full width and height given
    // here, so smaller surfaces start grey to their edges as well.
    Surface(int width = kWidth, int height = kHeight) {
        m_bitmap.CreateCompatibleBitmap(nullptr, width, height);
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(&m_bitmap);
        CBrush grey(RGB(128, 128, 128));
        const RECT all{0, 0, width, height};
        m_dc.FillRect(&all, &grey);
    }
    CDC& dc() { return m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    // The pixels of one colour inside the face (2, 2)-(68, 18) of a 70 × 20 button.
    Points InFace(COLORREF color) const {
        Points points;
        // The two bounds differ on purpose: row 18 still belongs to the face, while column 68 is
        // already the ring to its right. That makes 17 rows of 66 pixels.
        for (int y = 2; y <= 18; ++y)
            for (int x = 2; x < 68; ++x)
                if (At(x, y) == color)
                    points.insert({x, y});
        return points;
    }

private:
    // Declared before the context, so it is destroyed after it: the bitmap outlives the context it
    // is selected into.
    CBitmap m_bitmap;
    CDC m_dc;
};

// Draws the button as a paint with those state bits would, the pointer on it or not.
void Draw(Surface& surface, UINT itemState, BOOL mouseOver, const char* caption = "",
          RECT rect = {0, 0, kWidth, kHeight}) {
    // A new button for each call keeps flags from an earlier drawing out of this one. It is never
    // created as a window; DrawItem gets everything it needs from the item and from the caption
    // and hover flag set here.
    TestHoverButton button;
    button.SetWindowText(caption);
    button.SetMouseOver(mouseOver);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.hwndItem = &button;
    item.hDC = &surface.dc();
    item.rcItem = rect;
    button.DrawItem(&item);
}

struct Pixel {
    int x;
    int y;
    COLORREF color;
};

// One look: the state bits and hover flag to draw with, and the pixels that tell this look from
// the others. Pixels that are not listed are not checked.
struct LookCase {
    const char* name;
    UINT itemState;
    BOOL mouseOver;
    std::vector<Pixel> pixels;
};

class HoverButtonLooks : public testing::TestWithParam<LookCase> {};

// The pixels listed for the focus also pin the phase of the dotted rectangle: it inverts the
// points where x + y is even. At (67, 11) the sum is 78 and the pixel is inverted; at (67, 10) it
// is 77 and the frame colour stays.
TEST_P(HoverButtonLooks, PaintTheirFaceFrameAndRing) {
    const LookCase& c = GetParam();
    Surface surface;
    Draw(surface, c.itemState, c.mouseOver);
    for (const Pixel& p : c.pixels) {
        // EXPECT rather than ASSERT, so one run reports every wrong pixel of a look with its
        // place.
        EXPECT_EQ(surface.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
    }
}

// The gradient of the face at x = 4, row 10 (brush 31) and row 18 (brush 63) in each look.
const LookCase kLooks[] = {
    {"rest",
     0,
     0,
     {{0, 0, kViolet},
      {69, 0, kViolet},
      {0, 19, kViolet},
      {69, 19, kViolet},
      {1, 0, kBlack},
      {0, 1, kBlack},
      {35, 0, kBlack},
      {35, 19, kBlack},
      {0, 10, kBlack},
      {69, 10, kBlack},
      {35, 1, kWhite},
      {1, 10, kWhite},
      {68, 10, kWhite},
      {2, 2, kWhite},
      {67, 2, kWhite},
      {4, 10, RGB(245, 245, 249)},
      {2, 10, RGB(245, 245, 249)},
      {67, 18, RGB(234, 234, 243)},
      {2, 18, RGB(234, 234, 243)}}},
    {"hovered",
     0,
     1,
     {{0, 0, kViolet},
      {69, 19, kViolet},
      {1, 10, kHotLeft},
      {2, 10, kHotLeft},
      {3, 10, kHotLeft},
      {66, 10, kHotRight},
      {67, 10, kHotRight},
      {68, 10, kHotRight},
      {1, 1, kHotTop},
      {30, 1, kHotTop},
      {30, 2, kHotTop},
      {66, 2, kHotTop},
      {2, 17, kHotBottom},
      {30, 18, kHotBottom},
      {66, 18, kHotBottom},
      {67, 2, kWhite},
      {4, 10, RGB(248, 248, 249)},
      {67, 18, RGB(240, 240, 243)}}},
    {"focused",
     ODS_FOCUS,
     0,
     {{1, 10, kFocusLeft},
      {2, 10, Inverted(kFocusLeft)},
      {2, 11, kFocusLeft},
      {3, 10, kFocusLeft},
      {68, 11, kFocusRight},
      {67, 11, Inverted(kFocusRight)},
      {67, 10, kFocusRight},
      {30, 1, kFocusTopBottom},
      {30, 2, Inverted(kFocusTopBottom)},
      {31, 2, kFocusTopBottom},
      {30, 18, kFocusTopBottom},
      {31, 17, Inverted(kFocusTopBottom)},
      {30, 17, kFocusTopBottom},
      {4, 10, RGB(245, 245, 248)},
      {67, 18, RGB(234, 234, 240)}}},
    // Hovering wins over the focus: the hover frame and no dotted rectangle.
    {"focusedAndHovered",
     ODS_FOCUS,
     1,
     {{2, 10, kHotLeft},
      {30, 2, kHotTop},
      {31, 17, kHotBottom},
      {67, 11, kHotRight},
      {4, 10, RGB(248, 248, 245)},
      {67, 18, RGB(240, 240, 234)}}},
    {"pressed",
     ODS_SELECTED,
     0,
     {{1, 10, kWhite},
      {35, 1, kWhite},
      {68, 10, kWhite},
      {2, 10, RGB(245, 245, 248)},
      {4, 10, RGB(245, 245, 248)},
      {67, 18, RGB(234, 234, 240)}}},
    {"default",
     ODS_DEFAULT,
     0,
     {{1, 10, kWhite}, {2, 2, kWhite}, {4, 10, RGB(245, 245, 248)}, {67, 18, RGB(234, 234, 240)}}},
    {"pressedAndHovered",
     ODS_SELECTED,
     1,
     {{2, 10, kHotLeft},
      {30, 2, kHotTop},
      {4, 10, RGB(248, 248, 245)},
      {67, 18, RGB(240, 240, 234)}}},
    {"disabledLikeRest",
     ODS_DISABLED,
     0,
     {{0, 0, kViolet}, {1, 10, kWhite}, {4, 10, RGB(245, 245, 249)}, {67, 18, RGB(234, 234, 243)}}},
};

INSTANTIATE_TEST_SUITE_P(States, HoverButtonLooks, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<LookCase>& info) {
                             // GoogleTest builds the test's name from this, so each case needs a
                             // unique name of plain letters and digits.
                             return std::string(info.param.name);
                         });

// Row 10 worked through: (8 × 63) / 16 = 31 in whole numbers, 31 / 3 = 10 and 31 / 5 = 6, which
// gives RGB(245, 245, 249). Row 18 reaches brush 63, the last one: 255 - 21 = 234 and 255 - 12 =
// 243.
TEST(HoverButtonFace, FillsRowsTwoToEighteenOfTheSeventyByTwentyExample) {
    // Brush ((y - 2) × 63) / 16 of the resting face: red and green lose i / 3, blue i / 5.
    const std::pair<int, COLORREF> rows[] = {
        {2, RGB(255, 255, 255)},  {3, RGB(254, 254, 255)},  {6, RGB(250, 250, 252)},
        {10, RGB(245, 245, 249)}, {14, RGB(240, 240, 246)}, {17, RGB(236, 236, 244)},
        {18, RGB(234, 234, 243)},
    };
    Surface surface;
    Draw(surface, 0, 0);
    for (const auto& [y, color] : rows) {
        // Columns 2 and 67 are the two ends of the face, so the fill must reach both and keep one
        // colour along the row.
        for (int x : {2, 10, 67})
            EXPECT_EQ(surface.At(x, y), color) << "at (" << x << ", " << y << ")";
    }
    // Left and right of the face, and on the row above it, the rounded rectangle's inside.
    for (int y = 2; y <= 18; ++y) {
        EXPECT_EQ(surface.At(1, y), kWhite) << "left ring, row " << y;
        EXPECT_EQ(surface.At(68, y), kWhite) << "right ring, row " << y;
    }
}

// With the two-pixel inset seen on the 20-pixel button, a height of 4 puts the top and the bottom
// of the face both on row 2, leaving no span to spread a gradient over. White at (10, 2) shows
// that the outline's inside is still filled, since the surface itself starts grey.
TEST(HoverButtonFace, ButtonTooLowForAFaceDrawsOnlyItsOutline) {
    Surface surface(40, 4);
    Draw(surface, 0, 0, "", {0, 0, 40, 4});
    EXPECT_EQ(surface.At(0, 0), kViolet);
    EXPECT_EQ(surface.At(10, 0), kBlack);
    EXPECT_EQ(surface.At(10, 2), kWhite);
}

TEST(HoverButtonFlags, FollowTheLastDrawingRequest) {
    const struct {
        UINT state;
        BOOL focused;
        BOOL active;
    } cases[] = {{0, 0, 0},
                 {ODS_FOCUS, 1, 1},
                 {ODS_SELECTED, 0, 1},
                 {ODS_DEFAULT, 0, 1},
                 {ODS_DISABLED, 0, 0}};
    // One button serves all the cases, so flags left over from the drawing before would show. The
    // order matters: the selected state follows the focused one and must clear the focus flag, and
    // the disabled state comes last and must clear the active flag set by the default state.
    TestHoverButton button;
    Surface surface;
    for (const auto& c : cases) {
        DRAWITEMSTRUCT item;
        item.itemState = c.state;
        item.hDC = &surface.dc();
        item.rcItem = {0, 0, kWidth, kHeight};
        button.DrawItem(&item);
        EXPECT_EQ(button.Focused(), c.focused) << "state " << c.state;
        EXPECT_EQ(button.Active(), c.active) << "state " << c.state;
    }
}

// The glyph pixels of the caption drawn alone in the caption font at (x, y) on white.
Points ReferenceCaption(const char* caption, int dx, int dy) {
    Surface surface;
    CBrush white(kWhite);
    const RECT all{0, 0, kWidth, kHeight};
    surface.dc().FillRect(&all, &white);
    CFont font;
    // The size, weight and face name have to match the font the button uses for its caption,
    // otherwise the glyph pixels differ and every comparison with this reference fails.
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "宋体");
    surface.dc().SelectObject(&font);
    surface.dc().SetBkMode(TRANSPARENT);
    // Measured only after the font is selected, because the extent depends on the current font. An
    // extent of 24 × 12, for example, would start the text at (35 - 12, 10 - 6) = (23, 4).
    const SIZE extent = surface.dc().GetTextExtent(caption);
    // Centred on the face (2, 2)-(68, 18) by the measured extent, blank included.
    surface.dc().TextOut(35 - extent.cx / 2 + dx, 10 - extent.cy / 2 + dy, caption);
    // Only pure black counts, so it makes no difference that the ground is white here and a
    // gradient on the button.
    return surface.InFace(kBlack);
}

struct CaptionCase {
    const char* name;
    const char* caption;
};

class HoverButtonCaption : public testing::TestWithParam<CaptionCase> {};

TEST_P(HoverButtonCaption, SitsCentredByItsExtentAndOnePixelOffWhilePressed) {
    Surface rest;
    Draw(rest, 0, 0, GetParam().caption);
    const Points expected = ReferenceCaption(GetParam().caption, 0, 0);
    // Two empty sets would compare equal, so without this check a caption that draws nothing at
    // all would pass.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rest.InFace(kBlack), expected);
    Surface pressed;
    Draw(pressed, ODS_SELECTED, 0, GetParam().caption);
    // The reference is drawn again one pixel to the right and down, so a glyph pixel pushed out of
    // the face drops out of both sets alike.
    EXPECT_EQ(pressed.InFace(kBlack), ReferenceCaption(GetParam().caption, 1, 1));
}

TEST_P(HoverButtonCaption, IsEmbossedWhileDisabledOverTheSameFace) {
    Surface enabled;
    Draw(enabled, 0, 0, GetParam().caption);
    Surface disabled;
    Draw(disabled, ODS_DISABLED, 0, GetParam().caption);
    EXPECT_TRUE(disabled.InFace(kBlack).empty());
    // The shadow stands where the enabled glyphs stand; the light only next to them.
    EXPECT_EQ(disabled.InFace(kEmbossShadow), enabled.InFace(kBlack));
    // This goes over the whole button, not only the face: apart from the two emboss colours,
    // frame, corners and gradient must equal the enabled drawing. The shadow pixels were already
    // matched with the enabled glyphs above, so they can be skipped here.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF d = disabled.At(x, y);
            if (d != kEmbossShadow && d != kEmbossLight) {
                EXPECT_EQ(d, enabled.At(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, HoverButtonCaption,
                         testing::Values(CaptionCase{"withBlank", "暂 停"},
                                         CaptionCase{"threeCharacters", "排行榜"},
                                         CaptionCase{"latin", "OK"}),
                         [](const testing::TestParamInfo<CaptionCase>& info) {
                             // The captions themselves could not serve as test names, since those
                             // may not hold blanks or Chinese characters.
                             return std::string(info.param.name);
                         });

} // namespace
