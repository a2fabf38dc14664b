// What a sequence of X button actions on a tray icon means: clicks count on the release, and
// a second quick left press is the double click.

#include "platform/shell/tray_clicks.h"
#include "platform/wnd/wnd_defs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kDoubleClickMs = 400;

struct Action {
    bool press;
    int button;
    std::uint32_t timeMs;
};

struct ClickCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<UINT> messages; // what the actions report, in order
};

constexpr int L = TrayClickRules::kLeft;
constexpr int R = TrayClickRules::kRight;

class TrayClickRulesTest : public testing::TestWithParam<ClickCase> {};

TEST_P(TrayClickRulesTest, ReportsOnRelease) {
    TrayClickRules rules(kDoubleClickMs);
    std::vector<UINT> reported;
    for (const Action& action : GetParam().actions) {
        const UINT message =
            action.press ? rules.Press(action.button, action.timeMs) : rules.Release(action.button);
        if (message != 0)
            reported.push_back(message);
    }
    EXPECT_EQ(reported, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TrayClickRulesTest,
    testing::Values(ClickCase{"RightPressAlone", {{true, R, 0}}, {}},
                    ClickCase{"RightClick", {{true, R, 0}, {false, R, 90}}, {WM_RBUTTONUP}},
                    ClickCase{"ReleaseWithoutPress", {{false, R, 0}, {false, L, 5}}, {}},
                    ClickCase{"LeftClick", {{true, L, 0}, {false, L, 80}}, {WM_LBUTTONUP}},
                    ClickCase{"DoubleClick",
                              {{true, L, 0}, {false, L, 60}, {true, L, 120}, {false, L, 180}},
                              {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                    ClickCase{"TwoSlowClicks",
                              {{true, L, 0}, {false, L, 60}, {true, L, 900}, {false, L, 960}},
                              {WM_LBUTTONUP, WM_LBUTTONUP}},
                    ClickCase{"TripleClickIsOneDoubleClick",
                              {{true, L, 0},
                               {false, L, 40},
                               {true, L, 80},
                               {false, L, 120},
                               {true, L, 160},
                               {false, L, 200}},
                              {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONUP}},
                    ClickCase{"MiddleButton", {{true, 2, 0}, {false, 2, 50}}, {}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

} // namespace
