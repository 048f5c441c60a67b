/*
 * Steps a FlagToggle through its flag values and checks that just the object at the chosen index
 * is active, with the background shown for every flag but NONE.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/menus/widgets/FlagToggle.h"

namespace {

TEST(FlagToggleTest, ShowsOnlyTheChosenFlagAndNoneShowsNothing) {
    engine::Engine engine;
    FlagToggle& toggle = engine::CreateObject("Offer").AddComponent<FlagToggle>();
    engine::Object* flags[3];
    for (int i = 0; i < 3; ++i) {
        flags[i] = &engine::CreateObject("Flag" + std::to_string(i));
        toggle._Flags[static_cast<std::size_t>(i)] = flags[i];
    }
    engine::Object& background = engine::CreateObject("Background");
    toggle._backgroundFlag = &background;

    // The flag values double as indices into the array. NONE comes last, after another flag has
    // been shown, so it has to hide objects that are visible.
    for (int flag :
         {FlagToggle::DOUBLE, FlagToggle::BEST_OFFER, FlagToggle::MOST_POPULAR, FlagToggle::NONE}) {
        toggle.SetFlag(flag);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(flags[i]->ActiveSelf(), i == flag) << "flag " << flag << ", object " << i;
        EXPECT_EQ(background.ActiveSelf(), flag != FlagToggle::NONE) << "flag " << flag;
    }
}

}  // namespace
