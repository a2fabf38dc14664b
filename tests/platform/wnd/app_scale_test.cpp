// Whole scale factors: the rounding of device pixel ratios and of the scale variables that
// Qt would otherwise apply as they are.

#include "platform/wnd/app_scale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <QGuiApplication>

namespace {

// A ratio of exactly one half rounds up, so 1.5 gives 2 and 2.5 gives 3, and the result is never
// below 1: 0.5 gives 1.
TEST(WholeScaleFactor, OneBelowOneAndAHalfElseTheNearestWholeNumber) {
    const struct {
        double ratio;
        int factor;
    } cases[] = {{0.5, 1},  {1.0, 1}, {1.25, 1}, {1.49, 1}, {1.5, 2},
                 {1.75, 2}, {2.0, 2}, {2.49, 2}, {2.5, 3},  {3.0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(WholeScaleFactor(c.ratio), c.factor) << c.ratio;
}

// Only the numbers change: in a list the separators and the screen names before "=" stay, and a
// value that isn't a number, "big", is left as it was.
TEST(UseWholeScaleFactors, RoundsTheScaleVariablesAndAsksQtToRoundScreens) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {{"QT_SCALE_FACTOR", "1.5", "2"},
                 {"QT_SCALE_FACTOR", "1.25", "1"},
                 {"QT_SCALE_FACTOR", "3", "3"},
                 {"QT_SCALE_FACTOR", "big", "big"},
                 {"QT_SCREEN_SCALE_FACTORS", "1.5;2.5", "2;3"},
                 {"QT_SCREEN_SCALE_FACTORS", "HDMI-1=1.25;DP-2=1.75", "HDMI-1=1;DP-2=2"}};
    for (const auto& c : cases) {
        setenv(c.name, c.before, 1);
        UseWholeScaleFactors();
        EXPECT_EQ(std::string(std::getenv(c.name)), c.after) << c.name << "=" << c.before;
        // Cleared so that the next case starts with its own variable alone.
        unsetenv(c.name);
    }
    // The variables don't cover ratios that the screens report themselves; the policy makes Qt
    // round those.
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
              Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace
