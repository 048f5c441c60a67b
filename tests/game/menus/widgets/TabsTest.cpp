/*
 * Activates the current tab, another tab and a missing one in turn, and checks after each call
 * what moved, what was recoloured and which index is remembered.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/menus/widgets/Tabs.h"

namespace {

TEST(TabsTest, ActivatingMovesTheSelectorAndRecoloursAndTheActiveTabChangesNothing) {
    engine::Engine engine;
    const engine::Color active{1, 0, 0, 1};
    const engine::Color inactive{0, 0, 1, 1};
    Tabs& tabs = engine::CreateObject("Tabs").AddComponent<Tabs>();
    tabs._ActiveTabColor = active;
    tabs._InactiveTabColor = inactive;
    for (float x : {0.0f, 4.0f}) {
        engine::Object& text = engine::CreateObject("Tab");
        text.GetTransform().SetPosition({x, 1.0f, 0.0f});
        tabs._TabTexts.push_back(&text.AddComponent<engine::TextMesh>());
    }
    engine::Object& selector = engine::CreateObject("Selector");
    tabs._Selector = &selector;

    // A fresh Tabs already counts tab 0 as active. The selector staying at the origin proves the
    // early exit, since a move to that tab would have put it at y = 1.
    tabs.Activate(0);
    EXPECT_EQ(selector.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(tabs._TabTexts[0]->color, engine::Color(1.0f)) << "already active: untouched";

    tabs.Activate(1);
    EXPECT_EQ(selector.GetTransform().Position(), glm::vec3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(tabs._TabTexts[0]->color, inactive);
    EXPECT_EQ(tabs._TabTexts[1]->color, active);
    EXPECT_EQ(tabs._LastActive, 1);

    // Only 0 and 1 exist; an index past the end must leave the remembered tab alone.
    tabs.Activate(5);
    EXPECT_EQ(tabs._LastActive, 1) << "no such tab";
}

}  // namespace
