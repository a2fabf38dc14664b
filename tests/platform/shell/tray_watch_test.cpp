// What the X events about the tray selection say of the notification area: announced by a
// MANAGER message for the selection, gone when its owner's window is destroyed.

#include "platform/shell/tray_watch.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Change = TrayOwnerRules::Change;

constexpr std::uint32_t kSelection = 300; // the tray selection of our screen
constexpr std::uint32_t kOtherSelection = 301;

// "owner 7" a MANAGER message for our selection naming window 7, "other 7" one for another
// selection, "destroy 7" window 7 destroyed.
Change Apply(TrayOwnerRules& rules, const std::string& word, std::uint32_t window) {
    if (word == "owner")
        return rules.Announced(kSelection, kSelection, window);
    if (word == "other")
        return rules.Announced(kOtherSelection, kSelection, window);
    return rules.Destroyed(window);
}

struct WatchCase {
    const char* name;
    std::uint32_t ownerAtStart;
    const char* events;
    std::vector<Change> changes; // one for each event
};

class TrayOwnerRulesTest : public testing::TestWithParam<WatchCase> {};

TEST_P(TrayOwnerRulesTest, FollowsTheOwner) {
    TrayOwnerRules rules(GetParam().ownerAtStart);
    std::vector<Change> changes;
    std::istringstream events(GetParam().events);
    std::string word;
    for (std::uint32_t window; events >> word >> window;)
        changes.push_back(Apply(rules, word, window));
    EXPECT_EQ(changes, GetParam().changes);
}

constexpr Change N = Change::None;
constexpr Change A = Change::Appeared;
constexpr Change G = Change::Gone;

INSTANTIATE_TEST_SUITE_P(
    Events, TrayOwnerRulesTest,
    testing::Values(WatchCase{"AppearsAfterTheStart", 0, "owner 7", {A}},
                    WatchCase{"GoesAndComesBack", 7, "destroy 7 owner 9", {G, A}},
                    WatchCase{"AnotherWindowDestroyed", 7, "destroy 8", {N}},
                    WatchCase{"NothingToLoseWithoutOne", 0, "destroy 0 destroy 7", {N, N}},
                    WatchCase{"AnotherSelection", 0, "other 7", {N}},
                    WatchCase{"TheSameOwnerAgain", 7, "owner 7", {N}},
                    WatchCase{
                        "TakenOverThenTheOldOneDies", 7, "owner 9 destroy 7 destroy 9", {A, N, G}},
                    WatchCase{"AMessageWithoutAnOwner", 0, "owner 0", {N}}),
    [](const testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

} // namespace
