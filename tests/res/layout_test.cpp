// The pixels and colours of the pictures that the drawing code copies to fixed places and
// draws over: grounds, rules, bands, the time-bar trough and the labels.

#include "platform/resources.h"
#include "res/resource.h"
#include "resource_readers.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace {

enum class Cover {
    Every, // every pixel of the rectangle has the colour
    Some,  // at least one pixel has it (text, a border somewhere in the rectangle)
    None,  // no pixel has it (room kept free for what the game writes there)
};

struct LayoutCase {
    const char* what;
    int id;
    int left, top, right, bottom; // right and bottom exclusive
    Rgb colour;
    int tolerance = 0; // largest difference per channel; non-zero where only "about" is known
    Cover cover = Cover::Every;
    bool everyFace = false; // repeat in each of the ball sheet's 36 rows of 48 pixels
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kViolet{101, 101, 154};

// clang-format off
const LayoutCase kLayout[] = {
    // The ball sheet: 42 x 48 cells, normal faces left, highlighted ones right; each case
    // holds in all 36 rows.
    {"normal ground above the ball",        IDB_BALLS,  1, 1, 42, 3, {253, 254, 254}, 0, Cover::Every, true},
    {"normal ground, top-left corner",      IDB_BALLS,  1, 1,  5, 8, {253, 254, 254}, 0, Cover::Every, true},
    {"normal ground, top-right corner",     IDB_BALLS, 38, 1, 42, 8, {253, 254, 254}, 0, Cover::Every, true},
    {"highlighted ground above the ball",   IDB_BALLS, 43, 1, 84, 2, {255, 235, 127}, 0, Cover::Every, true},
    {"highlighted ground, top-left corner", IDB_BALLS, 43, 1, 47, 7, {255, 235, 127}, 0, Cover::Every, true},
    {"highlighted ground, top-right corner",IDB_BALLS, 80, 1, 84, 7, {255, 235, 127}, 0, Cover::Every, true},
    // The shadow fades out inside the cell: on the board it must not draw a shelf under a row.
    {"normal ground, bottom row",           IDB_BALLS,  1, 47, 42, 48, {253, 254, 254}, 0, Cover::Every, true},
    {"normal ground, lower left side",      IDB_BALLS,  1, 36,  2, 48, {253, 254, 254}, 0, Cover::Every, true},
    {"normal ground, lower right side",     IDB_BALLS, 41, 36, 42, 48, {253, 254, 254}, 0, Cover::Every, true},
    {"highlighted ground, bottom rows",     IDB_BALLS, 43, 46, 84, 48, {255, 235, 127}, 0, Cover::Every, true},
    {"highlighted ground, lower left side", IDB_BALLS, 43, 35, 44, 48, {255, 235, 127}, 0, Cover::Every, true},
    {"highlighted ground, lower right side",IDB_BALLS, 83, 35, 84, 48, {255, 235, 127}, 0, Cover::Every, true},
    {"normal cell's top rule",              IDB_BALLS,  1, 0, 42, 1, {2, 133, 234},   4, Cover::Every, true},
    {"highlighted cell's top rule",         IDB_BALLS, 43, 0, 84, 1, {2, 133, 234},   4, Cover::Every, true},
    {"normal cell's left rule",             IDB_BALLS,  0, 1,  1, 24, {17, 140, 235}, 4, Cover::Every, true},
    {"highlighted cell's left rule",        IDB_BALLS, 42, 1, 43, 24, {17, 140, 235}, 4, Cover::Every, true},

    // The top bar, copied to the client origin.
    {"button band",               IDB_TOPBAR, 384,  0, 782, 35, {105, 101, 155}},
    {"upper rule",                IDB_TOPBAR,   0, 35, 782, 38, kViolet},
    {"status strip, left edge",   IDB_TOPBAR,   0, 38,   1, 62, {171, 223, 255}},
    {"status strip, right edge",  IDB_TOPBAR, 781, 38, 782, 62, kWhite},
    {"grey lower rule",           IDB_TOPBAR,   0, 62, 782, 63, {175, 175, 175}},
    {"violet lower rule",         IDB_TOPBAR,   0, 63, 782, 64, kViolet},
    {"label for sound",           IDB_TOPBAR,  33, 45,  68, 56, kBlack, 0, Cover::Some},
    {"label for the level",       IDB_TOPBAR, 117, 45, 152, 56, kBlack, 0, Cover::Some},
    {"label for the score",       IDB_TOPBAR, 603, 45, 638, 56, kBlack, 0, Cover::Some},
    {"room for the level number", IDB_TOPBAR, 152, 38, 206, 62, kBlack, 100, Cover::None},
    {"room for the score",        IDB_TOPBAR, 638, 38, 782, 62, kBlack, 100, Cover::None},
    {"trough outline, top",       IDB_TOPBAR, 207, 43, 571, 44, kBlack},
    {"trough outline, bottom",    IDB_TOPBAR, 207, 55, 571, 56, kBlack},
    {"trough outline, left",      IDB_TOPBAR, 207, 43, 208, 56, kBlack},
    {"trough outline, right",     IDB_TOPBAR, 570, 43, 571, 56, kBlack},
    {"trough halo, top",          IDB_TOPBAR, 206, 42, 572, 43, {239, 239, 239}},
    {"trough halo, bottom",       IDB_TOPBAR, 206, 56, 572, 57, {239, 239, 239}},
    {"trough halo, left",         IDB_TOPBAR, 206, 42, 207, 57, {239, 239, 239}},
    {"trough halo, right",        IDB_TOPBAR, 571, 42, 572, 57, {239, 239, 239}},
    {"full bar, top row",         IDB_TOPBAR, 208, 44, 567, 45, {177, 211, 247}},
    {"full bar, middle row",      IDB_TOPBAR, 208, 49, 567, 50, {133, 185, 243}},
    {"full bar, bottom row",      IDB_TOPBAR, 208, 54, 567, 55, {55, 75, 99}},
    {"full bar's black end",      IDB_TOPBAR, 567, 44, 568, 55, kBlack},
    {"full bar's light blue end", IDB_TOPBAR, 568, 44, 569, 55, {188, 218, 255}},
    {"full bar's white end",      IDB_TOPBAR, 569, 44, 570, 55, kWhite},

    // The logo shows through every cell whose ball is gone.
    {"logo ground, top-left",     IDB_LOGO,   0,   0,   8,   8, {252, 255, 255}},
    {"logo ground, bottom-right", IDB_LOGO, 438, 352, 446, 360, {252, 255, 255}},

    // The pause picture.
    {"pause panel",                IDB_PAUSE, 0, 0, 200, 100, {173, 206, 230}, 0, Cover::Some},
    {"pause panel's border",       IDB_PAUSE, 0, 0, 200, 100, {49, 99, 157},   0, Cover::Some},
    {"pause ground in the corner", IDB_PAUSE, 0, 0,   1,   1, kWhite,          8},

    // The About picture.
    {"About frame, top",          IDB_ABOUT,   0,   0, 510,   1, {132, 164, 196}},
    {"About frame, bottom",       IDB_ABOUT,   0, 420, 510, 421, {132, 164, 196}},
    {"About frame, left",         IDB_ABOUT,   0,   0,   1, 421, {132, 164, 196}},
    {"About frame, right",        IDB_ABOUT, 509,   0, 510, 421, {132, 164, 196}},
    {"About ground, top margin",  IDB_ABOUT,   1,   1, 509,   8, {160, 198, 229}},
    {"About ground, left margin", IDB_ABOUT,   1,   1,   9, 340, {160, 198, 229}},
    {"About examples panel",      IDB_ABOUT,  12,  12, 331, 341, {173, 206, 230}, 0, Cover::Some},

    // The star's white ground shows on the leaderboard's white rows.
    {"star ground, top-left corner",          IDB_STAR,  0,  0,  2,  2, kWhite},
    {"star ground, top-right corner",         IDB_STAR, 15,  0, 17,  2, kWhite},
    {"star ground between its lower points",  IDB_STAR,  8, 13,  9, 14, kWhite},
};
// clang-format on

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

const Dib& Picture(int id) {
    static std::map<int, Dib> loaded;
    if (!loaded.contains(id))
        loaded[id] = ParseDib(LoadResourceBytes(ResourceKind::Bitmap, id)).value_or(Dib{});
    return loaded[id];
}

// Checks one rectangle; `offsetY` moves it down, for the rows of the ball sheet.
void CheckRectangle(const LayoutCase& c, const Dib& dib, int offsetY) {
    ASSERT_TRUE(c.right <= dib.width && c.bottom + offsetY <= dib.height) << "outside the picture";
    int matching = 0;
    for (int y = c.top + offsetY; y < c.bottom + offsetY; ++y) {
        for (int x = c.left; x < c.right; ++x) {
            const Rgb pixel = dib.Pixel(x, y);
            const bool near = Near(pixel, c.colour, c.tolerance);
            matching += near;
            const bool wrong = c.cover == Cover::Every ? !near : c.cover == Cover::None && near;
            if (wrong) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << pixel
                              << (near ? ", too close to " : ", not ") << c.colour;
                return;
            }
        }
    }
    if (c.cover == Cover::Some) {
        EXPECT_GT(matching, 0) << "no pixel of " << c.colour;
    }
}

TEST(ResourceLayout, PixelsTheDrawingCodeReliesOnHold) {
    for (const LayoutCase& c : kLayout) {
        SCOPED_TRACE(c.what);
        const Dib& dib = Picture(c.id);
        ASSERT_GT(dib.width, 0) << "bitmap " << c.id << " is missing";
        if (!c.everyFace)
            CheckRectangle(c, dib, 0);
        for (int face = 0; c.everyFace && face < 36; ++face) {
            SCOPED_TRACE(testing::Message() << "face " << face);
            CheckRectangle(c, dib, 48 * face);
        }
    }
}

// The highlighted ball is the normal one drawn one pixel higher: where the ball itself is
// opaque, the pictures agree pixel for pixel.
TEST(ResourceLayout, HighlightedBallIsTheNormalOneRaisedByOnePixel) {
    const Dib& sheet = Picture(IDB_BALLS);
    ASSERT_EQ(sheet.width, 84);
    for (int face = 0; face < 36; ++face) {
        SCOPED_TRACE(testing::Message() << "face " << face);
        int differing = 0;
        for (int y = 12; y < 36; ++y)
            for (int x = 9; x < 33; ++x)
                differing +=
                    sheet.Pixel(x, 48 * face + y) != sheet.Pixel(42 + x, 48 * face + y - 1);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
