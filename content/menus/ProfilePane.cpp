#include "content/menus/ProfilePane.h"

#include "content/menus/MenuLook.h"
#include "engine/core/Transform.h"
#include "game/menus/MenuController.h"
#include "game/menus/extras/MainMenuController.h"
#include "game/menus/extras/PlayerProfile.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace colors = menu_colors;

namespace {

// One statistic: its caption on the left, its value on the right.
engine::Ref<engine::TextMesh> Row(engine::Object& card, const char* name, const char* captionId, float y) {
    Caption(card, std::string(name) + "Caption", captionId, {-60.0f, y, 0.0f}, 0.42f, colors::kAccent,
            engine::TextAnchor::MiddleRight);
    return &Label(card, name, "", {-20.0f, y, 0.0f}, 0.42f, colors::kText, engine::TextAnchor::MiddleLeft);
}

// The buttons stand on the main pane; their controller on an object of its own that stays active, so that a
// sign-in finishing on another pane still opens its screen and the return from the browser is heard.
void BuildMainExtras(engine::Object& root, engine::Object& main) {
    auto& extras = MenuNode(root, "MainMenuController").AddComponent<MainMenuController>();
    MenuButton(main, "LeaderBoards", "menu_leaderboards", {-400.0f, 45.0f}, {250.0f, 70.0f}, extras,
               "LeaderBoards");
    MenuButton(main, "Achievments", "menu_achievements", {-400.0f, -45.0f}, {250.0f, 70.0f}, extras,
               "Achievments");
    // Above the other two: the right side of the menu belongs to the leaderboard panel.
    extras.twitterButton = &MenuButton(main, "Follow", "menu_follow", {-400.0f, 135.0f}, {250.0f, 70.0f}, extras,
                                       "Twitter", colors::kAccent)
                                .GetObject();
}

}  // namespace

void BuildProfilePane(engine::Object& profile, MenuController& hub) {
    auto& card = profile.AddComponent<PlayerProfile>();
    card._Nickname = &Label(profile, "Nickname", "", {0.0f, 125.0f, 0.0f}, 0.6f, colors::kText);
    card._OneWayScore = Row(profile, "OneWayScore", "menu_oneWay", 80.0f);
    card._TwoWayScore = Row(profile, "TwoWayScore", "menu_twoWay", 47.0f);
    card._TimeScore = Row(profile, "TimeScore", "menu_time", 14.0f);
    card._TotalDistance = Row(profile, "TotalDistance", "race_distance", -19.0f);
    card._HighestSpeed = Row(profile, "HighestSpeed", "profile_topSpeed", -52.0f);
    card._HighestNearMiss = Row(profile, "HighestNearMiss", "race_nearMisses", -85.0f);
    card._FavouriteCar = Row(profile, "FavouriteCar", "profile_favouriteCar", -118.0f);
    card._TotalCrashes = Row(profile, "TotalCrashes", "profile_crashes", -151.0f);
    // The card closes itself, giving the menu back the action it had before.
    if (engine::Transform* close = profile.GetTransform().Find("CloseProfile"))
        if (auto* button = close->GetObject().GetComponent<Button>()) {
            button->control = &card;
            button->methodName = "HideProfile";
        }
    engine::Transform* root = profile.GetTransform().Parent();
    if (engine::Object* main = hub.paneMainMenu.Get(); main && root)
        BuildMainExtras(root->GetObject(), *main);
}

}  // namespace content
