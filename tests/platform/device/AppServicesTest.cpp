/*
 * Tests a dependency check that moves on only when IsCompleted() is polled, and whose number of
 * polls and result can be scripted. The result stays empty until the check has completed.
 */
#include "platform/device/AppServices.h"

#include <gtest/gtest.h>

using platform::AppServices;
using platform::DependencyCheck;

namespace {

TEST(AppServicesTest, CheckCompletesOnFirstPollAsAvailable) {
    DependencyCheck check = AppServices::CheckAndFixDependencies();
    EXPECT_EQ(check.Result(), "");
    EXPECT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), "available");
    EXPECT_TRUE(check.IsCompleted());
}

TEST(AppServicesTest, ScriptedCheckAnswersLateButAlwaysCompletes) {
    struct Case {
        int polls;
        int expectedPolls;
    };
    // Zero and negative counts are raised to 1, so a script cannot make a check that never ends.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-5, 1}}) {
        AppServices::ScriptCheck(c.polls, "missing");
        DependencyCheck check = AppServices::CheckAndFixDependencies();
        // Starts at 1 because the poll that ends the loop counts too: a script of 3 gives two
        // refusals and then success.
        int polls = 1;
        while (!check.IsCompleted()) {
            EXPECT_EQ(check.Result(), "");
            ++polls;
        }
        EXPECT_EQ(polls, c.expectedPolls) << c.polls;
        EXPECT_EQ(check.Result(), "missing");
    }
    // The script applies to later checks as well, so it must be removed.
    AppServices::ResetScript();
    EXPECT_TRUE(AppServices::CheckAndFixDependencies().IsCompleted());
}

}  // namespace
