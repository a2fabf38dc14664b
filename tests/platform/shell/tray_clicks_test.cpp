// What a sequence of X button actions on a tray icon means: clicks count on the release, a
// second quick left press is the double click, and each action counts once in whatever forms
// and order the server sends it.

#include "platform/shell/tray_clicks.h"
#include "platform/wnd/wnd_defs.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <xcb/xproto.h>

#include <QGuiApplication>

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

// A Qt application for the double-click time.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "tray_clicks_test";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

constexpr WId kIcon = 0x600001;

// The button events the server sent for an icon, in the order they came: "R+0" the right
// button pressed at 0 ms, "L-40" the left one released at 40 ms.
std::vector<TrayButton> ButtonEvents(const std::string& text) {
    std::vector<TrayButton> events;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const int button = word[0] == 'L' ? TrayClickRules::kLeft : TrayClickRules::kRight;
        events.push_back({word[1] == '+', button,
                          static_cast<std::uint32_t>(std::stoul(word.substr(2))), kIcon});
    }
    return events;
}

struct FormsCase {
    const char* name;
    const char* events;
    std::vector<UINT> messages;
    friend void PrintTo(const FormsCase& c, std::ostream* out) { *out << c.events; }
};

class TrayClicksFormsTest : public testing::TestWithParam<FormsCase> {};

TEST_P(TrayClicksFormsTest, CountsEachActionOnce) {
    EnsureApplication();
    std::vector<UINT> reported;
    TrayClicks clicks([&](WId, UINT message) { reported.push_back(message); });
    for (const TrayButton& button : ButtonEvents(GetParam().events))
        clicks.Take(button);
    EXPECT_EQ(reported, GetParam().messages);
}

// Each action comes in two or three forms (the XInput 2 events of the master pointer and of
// its device, a core event). A bare X server sends the forms of each event together; under a
// window manager one form's press and release may both come before the other form's.
INSTANTIATE_TEST_SUITE_P(
    Interleavings, TrayClicksFormsTest,
    testing::Values(FormsCase{"BothFormsOfEachEventTogether", "R+0 R+0 R-0 R-0", {WM_RBUTTONUP}},
                    FormsCase{"OneFormsClickBeforeTheOthers", "R+0 R-0 R+0 R-0", {WM_RBUTTONUP}},
                    FormsCase{"ThreeFormsMixed", "R+5 R+5 R-9 R+5 R-9 R-9", {WM_RBUTTONUP}},
                    FormsCase{"LeftClickIsNoDoubleClick", "L+0 L-0 L+0 L-0", {WM_LBUTTONUP}},
                    FormsCase{"DoubleClick",
                              "L+0 L-40 L+0 L-40 L+120 L-160 L+120 L-160",
                              {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                    FormsCase{"TripleClick",
                              "L+0 L-0 L+0 L-0 L+100 L-100 L+100 L-100 L+200 L-200 L+200 L-200",
                              {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONUP}},
                    FormsCase{"TwoRightClicks",
                              "R+0 R-0 R+0 R-0 R+300 R+300 R-300 R-300",
                              {WM_RBUTTONUP, WM_RBUTTONUP}},
                    FormsCase{"LeftAndRightAtOneTime",
                              "L+7 R+7 L+7 R+7 R-8 L-8 L-8 R-8",
                              {WM_RBUTTONUP, WM_LBUTTONUP}}),
    [](const testing::TestParamInfo<FormsCase>& info) { return std::string(info.param.name); });

// Which windows' button events the filter reads: the watched ones, and one that its claim
// takes as an icon's window made after the icon was shown; another is left to Qt.
struct WindowCase {
    const char* name;
    bool watched;
    bool claimed;
    bool taken; // the filter reads the events and reports the click
};

class TrayClicksWindowTest : public testing::TestWithParam<WindowCase> {};

xcb_button_press_event_t CoreButton(bool press, int button, WId window, std::uint32_t timeMs) {
    xcb_button_press_event_t event{};
    event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    event.detail = static_cast<xcb_button_t>(button);
    event.time = timeMs;
    event.event = static_cast<xcb_window_t>(window);
    return event;
}

TEST_P(TrayClicksWindowTest, ReadsWatchedAndClaimedWindows) {
    EnsureApplication();
    std::vector<UINT> reported;
    std::vector<WId> asked;
    TrayClicks clicks([&](WId, UINT message) { reported.push_back(message); },
                      [&](WId window) {
                          asked.push_back(window);
                          return GetParam().claimed;
                      });
    if (GetParam().watched)
        clicks.Watch(kIcon);
    xcb_button_press_event_t press = CoreButton(true, TrayClickRules::kRight, kIcon, 10);
    xcb_button_press_event_t release = CoreButton(false, TrayClickRules::kRight, kIcon, 90);
    const bool pressTaken = clicks.nativeEventFilter("xcb_generic_event_t", &press, nullptr);
    const bool releaseTaken = clicks.nativeEventFilter("xcb_generic_event_t", &release, nullptr);
    EXPECT_EQ(pressTaken, GetParam().taken);
    EXPECT_EQ(releaseTaken, GetParam().taken);
    EXPECT_EQ(reported, GetParam().taken ? std::vector<UINT>{WM_RBUTTONUP} : std::vector<UINT>{});
    // A claimed window is watched from then on: the claim is asked once.
    const std::size_t claims = GetParam().watched ? 0 : (GetParam().claimed ? 1 : 2);
    EXPECT_EQ(asked.size(), claims);
}

INSTANTIATE_TEST_SUITE_P(Windows, TrayClicksWindowTest,
                         testing::Values(WindowCase{"Watched", true, false, true},
                                         WindowCase{"ClaimedLater", false, true, true},
                                         WindowCase{"SomeOtherWindow", false, false, false}),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

// A window manager that focuses on a click holds back the master pointer's forms of a click on
// the icon; the device's forms open the menu, and the held ones then come to the menu, which
// holds the pointer. They are the same actions and must not reach the menu; the player's next
// click there must.
TEST(TrayClicksLateForms, AreTakenOnAnyWindowAndALaterClickIsNot) {
    EnsureApplication();
    constexpr WId kMenu = 0x600027;
    std::vector<UINT> reported;
    TrayClicks clicks([&](WId, UINT message) { reported.push_back(message); });
    clicks.Watch(kIcon);
    const auto filter = [&](bool press, WId window, std::uint32_t timeMs) {
        xcb_button_press_event_t event = CoreButton(press, TrayClickRules::kRight, window, timeMs);
        return clicks.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    };
    EXPECT_TRUE(filter(true, kIcon, 10));
    EXPECT_TRUE(filter(false, kIcon, 10));
    EXPECT_EQ(reported, std::vector<UINT>{WM_RBUTTONUP});
    EXPECT_TRUE(filter(true, kMenu, 10)) << "the held-back press reached the menu";
    EXPECT_TRUE(filter(false, kMenu, 10)) << "the held-back release reached the menu";
    EXPECT_FALSE(filter(true, kMenu, 11)) << "a later press in the menu was taken from it";
    EXPECT_FALSE(filter(false, kMenu, 11));
    EXPECT_EQ(reported, std::vector<UINT>{WM_RBUTTONUP});
}

} // namespace
