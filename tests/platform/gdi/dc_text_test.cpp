/*
 * Checks text drawing and the choice of font. Expected pixels are not stored as pictures, because
 * glyph shapes depend on the installed font; instead the tests draw the text a second, plainer way
 * and compare, or check that ink stays within the measured extent. TextOut on a second canvas
 * serves as the reference for DrawState and DrawText, and QPainter as the reference for TextOut.
 * Lower bounds on painted pixels keep a test from passing when no text appears.
 */
#include "canvas.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_qt.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Glyph pixels must have exactly one of these colours: a blended edge pixel would read as '?' and
// fail the comparisons.
const std::map<char, COLORREF> kTextInk = {{'.', RGB(10, 200, 30)},
                                           {'#', RGB(200, 0, 100)},
                                           {'b', RGB(250, 250, 0)},
                                           {'w', kEmbossLight},
                                           {'s', kEmbossShadow}};

// The caption font of the buttons and the leaderboard header.
void SelectCaptionFont(CDC& dc, CFont& font) {
    // The caller supplies the font so that it stays alive for as long as the DC has it selected.
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "宋体");
    dc.SelectObject(&font);
}

// A canvas with the caption font selected and the text colour of '#'.
struct TextCanvas {
    // The pixel loops of the tests repeat 60 and 20 as literals, so a new size has to be changed
    // there too.
    Canvas canvas{60, 20, kTextInk};
    CFont font;
    TextCanvas() {
        SelectCaptionFont(canvas.dc(), font);
        canvas.dc().SetTextColor(kTextInk.at('#'));
        // Shows only in OPAQUE mode; the tests that need bare glyphs switch to TRANSPARENT.
        canvas.dc().SetBkColor(kTextInk.at('b'));
    }
    CDC& dc() { return canvas.dc(); }
    char At(int x, int y) const { return canvas.At(x, y); }
};

// The parameter is the background mode.
class TextModes : public testing::TestWithParam<int> {};

TEST_P(TextModes, GlyphsInTextColourWithinTheExtentAtTheTopLeft) {
    TextCanvas text;
    text.dc().SetBkMode(GetParam());
    const char* sample = "Ag 暂停&";
    const SIZE extent = text.dc().GetTextExtent(sample);
    text.dc().TextOut(3, 4, sample);
    int glyphs = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const char c = text.At(x, y);
            // The extent is half-open like a rectangle: with its corner at (3, 4), a width of 30
            // covers columns 3 to 32.
            const bool inside = x >= 3 && x < 3 + extent.cx && y >= 4 && y < 4 + extent.cy;
            glyphs += c == '#';
            if (!inside) {
                EXPECT_EQ(c, '.') << x << "," << y;
            } else if (GetParam() == TRANSPARENT) {
                EXPECT_TRUE(c == '#' || c == '.') << x << "," << y << " " << c;
            } else {
                // In OPAQUE mode the whole extent is filled, so no ground may show through between
                // the glyphs.
                EXPECT_TRUE(c == '#' || c == 'b') << x << "," << y << " " << c;
            }
        }
    }
    EXPECT_GT(glyphs, 40);
}

INSTANTIATE_TEST_SUITE_P(Table, TextModes, testing::Values(TRANSPARENT, OPAQUE));

// The plain canvas serves as a mask of the glyph pixels from which the embossed picture is worked
// out.
TEST(DrawState, DisabledIsEmbossedLightBelowRightThenShadow) {
    TextCanvas plain;
    plain.dc().SetBkMode(TRANSPARENT);
    plain.dc().TextOut(5, 3, "确 定");
    TextCanvas disabled;
    disabled.dc().SetBkMode(TRANSPARENT);
    const SIZE extent = disabled.dc().GetTextExtent("确 定");
    disabled.dc().DrawState({5, 3}, extent, "确 定", DST_PREFIXTEXT | DSS_DISABLED);
    int shadows = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool glyph = plain.At(x, y) == '#';
            const bool glyphUpLeft = x > 0 && y > 0 && plain.At(x - 1, y - 1) == '#';
            // The shadow is drawn last and wins where the two overlap. A glyph pixel at (10, 8)
            // gives shadow there and light at (11, 9), unless (11, 9) is itself part of the glyph.
            const char expected = glyph ? 's' : (glyphUpLeft ? 'w' : '.');
            EXPECT_EQ(disabled.At(x, y), expected) << x << "," << y;
            shadows += glyph;
        }
    }
    EXPECT_GT(shadows, 20);
}

// prefixed goes to DrawState with its ampersands, and shown is the text that should appear. An
// index of -1 means no underline is expected.
struct PrefixCase {
    const char* name;
    const char* prefixed;
    const char* shown;
    int underlinedIndex; // in UTF-8 bytes of `shown`, or -1
    int underlinedBytes;
    friend void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }
};

class Prefixes : public testing::TestWithParam<PrefixCase> {};

TEST_P(Prefixes, AmpersandUnderlinesTheNextCharacter) {
    const PrefixCase& c = GetParam();
    TextCanvas prefixed;
    prefixed.dc().SetBkMode(TRANSPARENT);
    // The text is drawn from (2, 2) even though the size given is empty.
    prefixed.dc().DrawState({2, 2}, {0, 0}, c.prefixed, DST_PREFIXTEXT);
    TextCanvas plain;
    plain.dc().SetBkMode(TRANSPARENT);
    plain.dc().TextOut(2, 2, c.shown);
    std::set<int> rows;
    std::set<int> columns;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (prefixed.At(x, y) != plain.At(x, y)) {
                // Prefix handling may only add pixels: wherever the two canvases differ, the plain
                // one must be blank. A shifted or changed glyph would fail here.
                EXPECT_EQ(plain.At(x, y), '.');
                rows.insert(y);
            }
        }
    }
    if (c.underlinedIndex < 0) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    // The underline is one pixel thick, so the differences fall in a single row.
    ASSERT_EQ(rows.size(), 1u);
    const int row = *rows.begin();
    EXPECT_GE(row, 2 + 12 / 2); // below the middle of the 12-pixel line
    // The text before the underlined character is measured to find its left edge. Index and length
    // are in bytes, so they must fall on character boundaries.
    const int from = 2 + plain.dc().GetTextExtent(c.shown, c.underlinedIndex).cx;
    const int width = plain.dc().GetTextExtent(c.shown + c.underlinedIndex, c.underlinedBytes).cx;
    for (int x = 0; x < 60; ++x) {
        const bool underlined = x >= from && x < from + width;
        // The underline spans the full advance of the character, not just its ink; elsewhere in
        // the row the plain text's pixels must remain.
        EXPECT_EQ(prefixed.At(x, row), underlined ? '#' : plain.At(x, row)) << x;
    }
}

// In "退出(Q)" the two Chinese characters take three bytes each and the bracket one, which puts Q at
// byte 7. A doubled ampersand shows as one and underlines nothing.
INSTANTIATE_TEST_SUITE_P(Table, Prefixes,
                         testing::Values(PrefixCase{"letter", "&S", "S", 0, 1},
                                         PrefixCase{"inside Chinese text", "退出(&Q)", "退出(Q)", 7,
                                                    1},
                                         PrefixCase{"double ampersand", "A&&B", "A&B", -1, 0},
                                         PrefixCase{"no ampersand", "暂 停", "暂 停", -1, 0}));

// place works out the expected top-left corner of the text from the rectangle and the measured
// extent, independently of DrawText.
struct PlaceCase {
    const char* name;
    RECT rect;
    UINT format;
    std::function<POINT(const RECT&, SIZE)> place;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class DrawTextPlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(DrawTextPlacement, LikeTextOutAtThePlacedPointClippedToTheRect) {
    const PlaceCase& c = GetParam();
    const char* sample = "张 三 123";
    TextCanvas drawn;
    drawn.dc().SetBkMode(TRANSPARENT);
    // DrawText takes a pointer to a modifiable rectangle, so it gets a copy and c.rect stays as
    // the reference.
    RECT rect = c.rect;
    drawn.dc().DrawText(sample, -1, &rect, c.format);
    TextCanvas expected;
    expected.dc().SetBkMode(TRANSPARENT);
    const POINT at = c.place(c.rect, expected.dc().GetTextExtent(sample));
    expected.dc().TextOut(at.x, at.y, sample);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = PtInRect(c.rect, {x, y});
            // The reference is drawn unclipped, so clipping is applied here: outside the rectangle
            // only ground may show, even where the reference has ink.
            EXPECT_EQ(drawn.At(x, y), inside ? expected.At(x, y) : '.') << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawTextPlacement,
    testing::Values(
        PlaceCase{"centre bottom",
                  {5, 1, 55, 19},
                  DT_CENTER | DT_BOTTOM | DT_SINGLELINE,
                  [](const RECT& r, SIZE s) {
                      return POINT{r.left + (r.right - r.left - s.cx) / 2, r.bottom - s.cy};
                  }},
        PlaceCase{"centre middle",
                  {5, 1, 56, 20},
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                  [](const RECT& r, SIZE s) {
                      return POINT{r.left + (r.right - r.left - s.cx) / 2,
                                   r.top + (r.bottom - r.top - s.cy) / 2};
                  }},
        PlaceCase{"top left",
                  {3, 2, 60, 20},
                  DT_SINGLELINE,
                  [](const RECT& r, SIZE) {
                      return POINT{r.left, r.top};
                  }},
        PlaceCase{"narrower than the text",
                  {20, 0, 30, 20},
                  DT_CENTER | DT_BOTTOM | DT_SINGLELINE,
                  [](const RECT& r, SIZE s) {
                      // The difference is negative here, so the text starts left of the rectangle:
                      // an extent of 50 in a width of 10 gives 20 + (-40) / 2 = 0. It is then cut
                      // on both sides.
                      return POINT{r.left + (r.right - r.left - s.cx) / 2, r.bottom - s.cy};
                  }}));

// make sets up an empty font, or leaves it as it is; pixels is the size that must result.
struct FontCase {
    const char* name;
    std::function<void(CFont&)> make;
    int pixels;
    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
};

// Both tests below run for each font in the table.
class Fonts : public testing::TestWithParam<FontCase> {};

// Asking the font system for a face it lacks silently gives another one; the Song face must
// be one that is really installed, at whole-pixel advances.
TEST_P(Fonts, ResolveToAnInstalledSongFaceWithWholePixelAdvances) {
    const FontCase& c = GetParam();
    const QString family = SongFamily();
    ASSERT_FALSE(family.isEmpty()) << "no Song-like font installed";
    EXPECT_TRUE(QFontDatabase::families().contains(family));
    CFont font;
    c.make(font);
    // QFontInfo reports the font actually in use, whereas QFont would only repeat what was asked
    // for.
    const QFontInfo info(GetQFont(font));
    EXPECT_EQ(info.family(), family);
    EXPECT_EQ(info.pixelSize(), c.pixels);
    CDC dc;
    dc.SelectObject(&font);
    const SIZE one = dc.GetTextExtent("8");
    // Fractional advances would show here: at 6.5 pixels a digit, ten would measure 65, which is
    // not ten times a whole number.
    EXPECT_EQ(dc.GetTextExtent("8888888888").cx, 10 * one.cx);
    EXPECT_GE(one.cx, c.pixels / 2);
    EXPECT_GE(one.cy, c.pixels);
}

// Every pixel that the face itself paints for the text must land inside the measured extent:
// some bitmap strikes reach above the ascent the face reports, and a cell of that height cut
// the top stroke off 开, 关 and 于.
TEST_P(Fonts, GlyphsKeepEveryPixelTheFacePaints) {
    CFont font;
    GetParam().make(font);
    for (const char* text : {"开始游戏", "关 于", "排行榜", "Agjpy|", "名 次"}) {
        const QString shown = QString::fromUtf8(text);
        const QFont qfont = GetQFont(font);
        const QFontMetrics metrics(qfont);
        // Five line heights with the text in the third leave two clear above and two below, so
        // strokes beyond the reported ascent or descent are not cut off.
        QImage roomy(metrics.horizontalAdvance(shown), 5 * metrics.height(), QImage::Format_RGB32);
        roomy.fill(Qt::black);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&roomy);
            painter.setFont(qfont);
            painter.setPen(Qt::white);
            painter.drawText(0, 2 * metrics.height() + metrics.ascent(), shown);
        }
        // Text starts at x 2, so this leaves two spare columns on each side; vertically it has one
        // line height above it.
        const int width = roomy.width() + 4;
        const int height = 3 * metrics.height();
        Canvas canvas{width, height, kTextInk};
        canvas.dc().SelectObject(&font);
        canvas.dc().SetBkMode(TRANSPARENT);
        canvas.dc().SetTextColor(kTextInk.at('#'));
        canvas.dc().TextOut(2, metrics.height(), text);
        const SIZE extent = canvas.dc().GetTextExtent(text);
        int painted = 0;
        int stamped = 0;
        for (int y = 0; y < roomy.height(); ++y) {
            for (int x = 0; x < roomy.width(); ++x) {
                // Even the faintest non-black pixel counts as painted, so the reference includes
                // all the ink.
                painted += qRed(roomy.pixel(x, y)) != 0;
            }
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool ink = canvas.At(x, y) == '#';
                stamped += ink;
                if (ink) {
                    EXPECT_TRUE(y >= metrics.height() && y < metrics.height() + extent.cy)
                        << text << " at row " << y;
                }
            }
        }
        // Totals are compared rather than positions, because the two images place the text at
        // different heights.
        EXPECT_EQ(stamped, painted) << text;
    }
}

// 宋体, SimSun and a face that is not installed must all end in the same Song family. A font never
// created must too, at 16 pixels.
INSTANTIATE_TEST_SUITE_P(Table, Fonts,
                         testing::Values(FontCase{"caption 宋体",
                                                  [](CFont& f) {
                                                      f.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0,
                                                                   0, 0, FF_SWISS, "宋体");
                                                  },
                                                  12},
                                         FontCase{"SimSun by name",
                                                  [](CFont& f) {
                                                      // The sign of the height makes no difference to the
                                                      // size here: -12 and the 12 above both give 12
                                                      // pixels.
                                                      f.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0,
                                                                   0, 0, 0, "SimSun");
                                                  },
                                                  12},
                                         FontCase{"a face that is not installed",
                                                  [](CFont& f) {
                                                      f.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, 0, 0,
                                                                   0, 0, 0, "MS Shell Dlg");
                                                  },
                                                  16},
                                         FontCase{"an empty font draws as the system font",
                                                  [](CFont&) {}, 16}));

} // namespace
