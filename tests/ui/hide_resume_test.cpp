// Which ways of bringing the main window back resume the game that the boss key paused: only
// the first restore after the boss key minimised the window, where the desktop tells restores.

#include "ui/hide_resume.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ResumeCase {
    const char* name;
    // "boss" the boss key minimised the window on X11, "boss-wayland" on Wayland, "toggle" the
    // player toggled the pause otherwise, "unasked" the window came back by itself, "restore"
    // a restore.
    const char* steps;
    std::vector<bool> restores; // whether each restore resumes, in order
};

class HideResumeTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(HideResumeTest, ResumesOnTheRestoresThePlayerAskedFor) {
    CHideResume resume;
    std::vector<bool> restores;
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;) {
        if (step == "boss")
            resume.BossKeyMinimised(true);
        else if (step == "boss-wayland")
            resume.BossKeyMinimised(false);
        else if (step == "toggle")
            resume.PauseToggled();
        else if (step == "unasked")
            resume.CameBackUnasked();
        else
            restores.push_back(resume.Restored());
    }
    EXPECT_EQ(restores, GetParam().restores);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HideResumeTest,
    testing::Values(ResumeCase{"AnOrdinaryRestore", "restore", {false}},
                    ResumeCase{"TheRestoreAfterTheBossKey", "boss restore", {true}},
                    ResumeCase{"OnlyOnce", "boss restore restore", {true, false}},
                    ResumeCase{"EachBossKeyOnce", "boss restore boss restore", {true, true}},
                    ResumeCase{"AfterAKeyResumedAndThePauseButtonPaused",
                               "boss toggle toggle restore",
                               {false}},
                    ResumeCase{"ANotificationAreaThatWent", "boss unasked restore", {false}},
                    ResumeCase{"OnWaylandNever", "boss-wayland restore", {false}}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

} // namespace
