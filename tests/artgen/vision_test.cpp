// Every pair of ball faces stays apart at board size for every player, colour-blind ones
// included: the mean colour difference of two balls, pixel by pixel over the ball, as each
// kind of colour vision sees it.

#include "art.h"
#include "colour_vision.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr int kCellW = 42;
constexpr int kCellH = 48;
constexpr int kFaces = 36;
// CIE76 units. Two balls this far apart read as different faces at a glance; below it a
// player has to hunt for the marks.
constexpr double kLeastDifference = 15.0;

// The pixels well inside the ball, away from its soft edge and the shadow.
std::vector<bool> BallMask() {
    std::vector<bool> mask;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            const double dx = (x + 0.5 - 21.2) / 20.25, dy = (y + 0.5 - 24.0) / 20.0;
            mask.push_back(dx * dx + dy * dy < 0.9);
        }
    return mask;
}

std::vector<Lab> PerceivedFace(const QImage& sheet, int face, Vision vision) {
    std::vector<Lab> pixels;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x)
            pixels.push_back(Perceived(sheet.pixel(x, kCellH * face + y), vision));
    return pixels;
}

struct ClosestPair {
    int first = -1, second = -1;
    double difference = 1e9;
};

ClosestPair ClosestFaces(const QImage& sheet, Vision vision) {
    const std::vector<bool> mask = BallMask();
    std::vector<std::vector<Lab>> faces;
    for (int f = 0; f < kFaces; ++f)
        faces.push_back(PerceivedFace(sheet, f, vision));
    ClosestPair closest;
    for (int f = 0; f < kFaces; ++f)
        for (int g = f + 1; g < kFaces; ++g) {
            const double d = MeanDifference(faces[f], faces[g], mask);
            if (d < closest.difference)
                closest = {f, g, d};
        }
    return closest;
}

TEST(BallFaces, StayApartForEveryKindOfColourVision) {
    const QImage sheet = DrawBallSheet();
    ASSERT_EQ(sheet.size(), QSize(2 * kCellW, kFaces * kCellH));
    for (Vision vision : kVisions) {
        SCOPED_TRACE(VisionName(vision));
        const ClosestPair closest = ClosestFaces(sheet, vision);
        std::printf("%s: closest faces %d and %d, %.1f apart\n", VisionName(vision), closest.first,
                    closest.second, closest.difference);
        EXPECT_GE(closest.difference, kLeastDifference)
            << "faces " << closest.first << " and " << closest.second;
    }
}

} // namespace
