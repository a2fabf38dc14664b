// What the session bus says of the D-Bus notification area: a watcher, whether it says a host
// is registered, and the hosts' names; and how an icon of each kind reports Qt's activations.

#include "platform/shell/shell.h"
#include "platform/shell/tray_host_watch.h"
#include "platform/shell/tray_icons.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Change = TrayOwnerRules::Change;
constexpr Change N = Change::None;
constexpr Change A = Change::Appeared;
constexpr Change G = Change::Gone;

const std::string kHost = "org.kde.StatusNotifierHost-41";

// "watcher :1.5" the watcher's name owned by :1.5 ("watcher -" for nobody), "yes :1.5" and
// "no :1.5" what :1.5 answers about hosts, "name X" and "lost X" bus name X coming and going.
Change Apply(StatusNotifierRules& rules, const std::string& word, const std::string& value) {
    if (word == "watcher")
        return rules.WatcherOwner(value == "-" ? "" : value);
    if (word == "yes" || word == "no")
        return rules.HostRegistered(value, word == "yes");
    return rules.NameOwned(value, word == "name");
}

struct HostCase {
    const char* name;
    const char* events;
    std::vector<Change> changes; // one for each event
};

class StatusNotifierRulesTest : public testing::TestWithParam<HostCase> {};

TEST_P(StatusNotifierRulesTest, FollowsTheWatcherAndItsHosts) {
    StatusNotifierRules rules;
    std::vector<Change> changes;
    std::istringstream events(GetParam().events);
    std::string word, value;
    while (events >> word >> value)
        changes.push_back(Apply(rules, word, value));
    EXPECT_EQ(changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Events, StatusNotifierRulesTest,
    testing::Values(
        HostCase{"AWatcherWithAHostAfterTheStart",
                 "watcher :1.5 name org.kde.StatusNotifierHost-41 yes :1.5",
                 {N, N, A}},
        HostCase{"TheHostsNameFirst",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 yes :1.5",
                 {N, N, A}},
        // Xfce's panel is the watcher and its host, with no host's name of its own.
        HostCase{"AWatcherThatIsItsOwnHost", "watcher :1.5 yes :1.5 watcher -", {N, A, G}},
        HostCase{"TheFreedesktopFormOfAHostsName",
                 "watcher :1.5 yes :1.5 name org.freedesktop.StatusNotifierHost-41 "
                 "lost org.freedesktop.StatusNotifierHost-41",
                 {N, A, N, G}},
        HostCase{"AWatcherWithoutAHost", "watcher :1.5 no :1.5 name org.kde.kded5", {N, N, N}},
        HostCase{"TheWatcherDies",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 yes :1.5 watcher -",
                 {N, N, A, G}},
        // kded keeps saying a host is registered after the panel died.
        HostCase{"AHostDiesWhileTheWatcherStays",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 yes :1.5 "
                 "lost org.kde.StatusNotifierHost-41 name org.kde.StatusNotifierHost-77",
                 {N, N, A, G, A}},
        HostCase{"OneOfTwoHostsDies",
                 "name org.kde.StatusNotifierHost-41 name org.kde.StatusNotifierHost-77 "
                 "watcher :1.5 yes :1.5 lost org.kde.StatusNotifierHost-41",
                 {N, N, N, A, N}},
        HostCase{"TheWatcherSaysTheHostWent",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 yes :1.5 no :1.5",
                 {N, N, A, G}},
        // An answer of the watcher that died comes after its successor took the name.
        HostCase{"AnAnswerFromTheWatcherBefore",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 watcher :1.9 yes :1.5 yes :1.9",
                 {N, N, N, N, A}},
        HostCase{"ANewWatcherKnowsNoHostUntilItSaysSo",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 yes :1.5 watcher :1.9 yes :1.9",
                 {N, N, A, G, A}},
        HostCase{"DiesComesBackAndDiesAgain",
                 "name org.kde.StatusNotifierHost-41 watcher :1.5 yes :1.5 watcher - "
                 "watcher :1.9 yes :1.9 watcher -",
                 {N, N, A, G, N, A, G}},
        HostCase{"AnAnswerWithoutAWatcher", "name org.kde.StatusNotifierHost-41 yes :1.5", {N, N}}),
    [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

// Qt asks the watcher alone; a dead host's name makes the icon out of sight all the same.
TEST(StatusNotifierRules, QtsQuestionIsTheWatchersWordAlone) {
    StatusNotifierRules rules;
    rules.NameOwned(kHost, true);
    rules.WatcherOwner(":1.5");
    rules.HostRegistered(":1.5", true);
    rules.NameOwned(kHost, false);
    EXPECT_TRUE(rules.claimsHost());
    EXPECT_FALSE(rules.available());
}

struct ActivationCase {
    const char* name;
    TrayKind kind;
    QSystemTrayIcon::ActivationReason reason;
    bool menuExported;
    UINT message;
};

class TrayMouseMessageTest : public testing::TestWithParam<ActivationCase> {};

TEST_P(TrayMouseMessageTest, IsTheCallbacksMouseMessage) {
    const ActivationCase& c = GetParam();
    EXPECT_EQ(TrayMouseMessage(c.kind, c.reason, c.menuExported), c.message);
}

constexpr TrayKind kX = TrayKind::Embedded;
constexpr TrayKind kSni = TrayKind::StatusNotifier;

INSTANTIATE_TEST_SUITE_P(
    Activations, TrayMouseMessageTest,
    testing::Values(
        ActivationCase{"EmbeddedLeftClick", kX, QSystemTrayIcon::Trigger, false, WM_LBUTTONUP},
        ActivationCase{"EmbeddedDoubleClick", kX, QSystemTrayIcon::DoubleClick, false,
                       WM_LBUTTONDBLCLK},
        ActivationCase{"EmbeddedRightClick", kX, QSystemTrayIcon::Context, false, WM_RBUTTONUP},
        ActivationCase{"EmbeddedMiddleClick", kX, QSystemTrayIcon::MiddleClick, false, 0},
        ActivationCase{"HostsActivate", kSni, QSystemTrayIcon::Trigger, true, NIN_SELECT},
        ActivationCase{"HostsActivateWithoutAMenu", kSni, QSystemTrayIcon::Trigger, false,
                       NIN_SELECT},
        ActivationCase{"HostsDoubleClick", kSni, QSystemTrayIcon::DoubleClick, true, NIN_SELECT},
        ActivationCase{"HostsContextMenuWithTheMenuHandedOver", kSni, QSystemTrayIcon::Context,
                       true, 0},
        ActivationCase{"HostsContextMenuWithoutOne", kSni, QSystemTrayIcon::Context, false,
                       WM_RBUTTONUP},
        ActivationCase{"HostsSecondaryActivate", kSni, QSystemTrayIcon::MiddleClick, true, 0}),
    [](const testing::TestParamInfo<ActivationCase>& info) {
        return std::string(info.param.name);
    });

TEST(TrayChangeConcerns, OnlyTheIconsKindOrEitherBeforeTheFirstIcon) {
    EXPECT_TRUE(TrayChangeConcerns(TrayKind::Undecided, kX));
    EXPECT_TRUE(TrayChangeConcerns(TrayKind::Undecided, kSni));
    EXPECT_TRUE(TrayChangeConcerns(kX, kX));
    EXPECT_FALSE(TrayChangeConcerns(kX, kSni));
    EXPECT_TRUE(TrayChangeConcerns(kSni, kSni));
    EXPECT_FALSE(TrayChangeConcerns(kSni, kX));
}

} // namespace
