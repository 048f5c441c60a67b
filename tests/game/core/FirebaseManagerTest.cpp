/*
 * Runs the app services check as a coroutine and checks on which frame it ends and whether the app
 * then counts as ready. A script sets the number of polls and the answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/core/FirebaseManager.h"
#include "platform/device/AppServices.h"

namespace {

class Host : public engine::Component {};

TEST(FirebaseManagerTest, WaitsFramesUntilTheCheckCompletes) {
    struct Case {
        int polls;
        std::string result;
        bool ready;
    };
    for (const Case& c :
         {Case{1, "available", true}, Case{4, "available", true}, Case{2, "unavailable", false}}) {
        engine::Engine engine;
        Zarn::FirebaseManager::ResetForTests();
        platform::AppServices::ScriptCheck(c.polls, c.result);
        auto handle = engine::CreateObject("loader").AddComponent<Host>().StartRoutine(
            Zarn::FirebaseManager::InitCoroutine());
        // The first poll happens inside StartRoutine, so a check of 4 polls needs 3 steps and one
        // of 1 poll is done without any.
        for (int frame = 1; frame < c.polls; ++frame) {
            EXPECT_FALSE(handle.IsDone());
            engine.Step();
        }
        EXPECT_TRUE(handle.IsDone()) << c.polls;
        EXPECT_EQ(Zarn::FirebaseManager::IsAppReady(), c.ready);
    }
    platform::AppServices::ResetScript();
}

}  // namespace
