/*
 * Builds the leaderboard's node tree and hands the parts its running script needs to a
 * LeaderboardUI through pointer fields. Buttons carry a target component and a method name: the
 * board tabs call the menu hub, while the week, sign-in and retry buttons call the panel itself.
 * Rows, page markers and week selectors are stored in index order, and that order ties each of
 * them to its place on screen. What is active at the end of the build is only the starting state.
 */
#include "content/services/LeaderboardPanel.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "content/race/RaceLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/MenuController.h"
#include "game/menus/widgets/Button.h"
#include "game/services/AvatarsCache.h"
#include "game/services/FieldUI.h"
#include "game/services/LeaderboardUI.h"

namespace content {

namespace {

namespace colors = menu_colors;

// Between the top bar and the row of menu buttons, at the right of the logo.
constexpr float kWidth = 300.0f;
constexpr float kRowHeight = 30.0f;
// Nine rows run down from here: with a pitch of 30 the last one sits at 115 - 8 * 30 = -125, which
// leaves room above the week buttons, whose top edge is at -143.
constexpr float kRowsTop = 115.0f;
constexpr float kColliderDepth = 10.0f;

// Hands back the text it was given, so a call can wrap Label in a single expression.
engine::TextMesh& Localized(engine::TextMesh& text, const std::string& id) {
    Zarn::Localization::TMLocalizedLabel::Attach(text, id);
    return text;
}

Button& LocalizedButton(engine::Object& parent, const std::string& name, const std::string& textId,
                        const glm::vec2& at, const glm::vec2& size, engine::Component& target,
                        const std::string& method, const engine::Color& color = colors::kButton,
                        float textScale = 1.0f) {
    // The caption starts empty because the localised label is attached to it below. If there is no
    // "Text" child with a TextMesh, the button is still returned, only without that label.
    Button& button = MenuButton(parent, name, "", at, size, target, method, color);
    if (engine::Transform* label = button.GetTransform().Find("Text")) {
        if (auto* text = label->GetObject().GetComponent<engine::TextMesh>()) {
            text->characterSize *= textScale;
            Localized(*text, textId);
        }
    }
    return button;
}

void BuildRows(engine::Object& container, LeaderboardUI& panel) {
    for (int i = 0; i < 9; ++i) {
        const float y = kRowsTop - static_cast<float>(i) * kRowHeight;
        engine::Object& row = MenuNode(container, "Field_" + std::to_string(i + 1), {0.0f, y, 0.0f});
        // The back plate is 284 by 26 and the glow 290 by 32 at a greater depth, so a lit glow
        // adds a rim of 3 on each side, which fits the gap of 4 between neighbouring rows.
        Plate(row, "Back", {kWidth - 16.0f, kRowHeight - 4.0f}, {0.0f, 0.0f, 1.0f},
              i % 2 ? colors::kBar : colors::kPanel);
        engine::Object& glow = Plate(row, "glow", {kWidth - 10.0f, kRowHeight + 2.0f}, {0.0f, 0.0f, 1.5f},
                                     {colors::kAccent.r, colors::kAccent.g, colors::kAccent.b, 0.45f});
        glow.SetActive(false);
        Label(row, "position_txt", "-", {-kWidth / 2.0f + 22.0f, 0.0f, 0.0f}, 0.4f, colors::kText);
        // The row's left edge is x = -150, so the avatar spans -106 to -74 and the left-anchored
        // name starts at -74, exactly where the picture ends.
        engine::Object& avatar = Plate(row, "avatar_img", {32.0f, 32.0f},
                                       {-kWidth / 2.0f + 60.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f});
        // Only the renderer is switched off, which hides the plain white plate while the object
        // itself stays active.
        avatar.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
        Label(row, "name_txt", "", {-kWidth / 2.0f + 76.0f, 0.0f, 0.0f}, 0.26f, colors::kText,
              engine::TextAnchor::MiddleLeft);
        // The own row is the touch target of the profile card; its collider is on only for that row.
        auto& collider = row.AddComponent<engine::BoxCollider>();
        collider.SetSize({kWidth - 16.0f, kRowHeight - 4.0f, kColliderDepth});
        collider.SetEnabled(false);
        FieldUI& field = row.AddComponent<FieldUI>();
        field.glow = &glow;
        Button& touch = row.AddComponent<Button>();
        // The target is the row's own FieldUI; the method is given as a string, so the compiler
        // will not notice if the two drift apart.
        touch.control = &field;
        touch.methodName = "ShowPlayer";
        panel._Fields.push_back(&field);
    }
}

}  // namespace

void BuildLeaderboardPanel(engine::Object& root, MenuController& hub) {
    engine::Object& holder = MenuNode(root, "LeaderboardHolder", {480.0f, 150.0f, kPaneDepth - 2.0f});
    // The holder, not the panel, is kept to the side, so the panel's own local position stays free
    // for its shown height.
    KeepToSide(holder, true);
    engine::Object& object = MenuNode(holder, "Leaderboard", {0.0f, LeaderboardUI::kShownY, 0.0f});
    LeaderboardUI& panel = object.AddComponent<LeaderboardUI>();
    object.AddComponent<AvatarsCache>();
    Plate(object, "Panel", {kWidth, 390.0f}, {0.0f, -15.0f, 3.0f}, colors::kPanel);

    // Tab, method and page marker are matched by index, so a new board needs an entry in both
    // arrays and a higher loop count.
    const char* tabs[] = {"leaderboard_twoWay", "leaderboard_oneWay", "leaderboard_time"};
    const char* methods[] = {"OpenTwoWayLeaderboard", "OpenOneWayLeaderboard",
                             "OpenTimeChallangeLeaderboard"};
    for (int i = 0; i < 3; ++i) {
        // Gives x = -96, 0 and 96; tabs 90 wide then stand 6 apart.
        const float x = (static_cast<float>(i) - 1.0f) * 96.0f;
        // The tabs' labels stay upright: the marker under a tab shows the page.
        LocalizedButton(object, std::string("Tab") + std::to_string(i), tabs[i], {x, 155.0f}, {90.0f, 34.0f},
                        hub, methods[i], colors::kButton, 0.8f);
        engine::Object& marker = Plate(object, std::string("Page") + std::to_string(i), {90.0f, 5.0f},
                                       {x, 135.0f, 0.0f}, colors::kAccent);
        marker.SetActive(i == 0);
        panel._Pages.push_back(&marker);
    }

    engine::Object& container = MenuNode(object, "Rows");
    BuildRows(container, panel);
    panel._Container = &container;

    // The loading view is left active, while the sign-in and time-out views below are switched off
    // once built, so the panel starts out as loading.
    engine::Object& loader = MenuNode(object, "LeaderboardLoader");
    Localized(Label(loader, "Text", "", {0.0f, 0.0f, 0.0f}, 0.45f), "leaderboard_loading");
    panel._Loader = &loader;
    engine::Object& reconnect = MenuNode(object, "Reconnect");
    Localized(Label(reconnect, "Text", "", {0.0f, 50.0f, 0.0f}, 0.35f), "leaderboard_reconnect");
    LocalizedButton(reconnect, "LeaderboardSignIn", "leaderboard_signIn", {0.0f, -10.0f}, {200.0f, 60.0f},
                    panel, "ReconnectToGPS", colors::kGreen);
    reconnect.SetActive(false);
    panel._Reconnect = &reconnect;
    engine::Object& timeout = MenuNode(object, "Timeout");
    Localized(Label(timeout, "Text", "", {0.0f, 50.0f, 0.0f}, 0.35f), "leaderboard_timeout");
    LocalizedButton(timeout, "Retry", "leaderboard_retry", {0.0f, -10.0f}, {200.0f, 60.0f}, panel, "Retry",
                    colors::kAccent);
    timeout.SetActive(false);
    panel._Timeout = &timeout;

    const char* weeks[] = {"leaderboard_thisWeek", "leaderboard_lastWeek"};
    const char* weekMethods[] = {"ShowCurrentWeek", "ShowLastWeek"};
    for (int i = 0; i < 2; ++i) {
        // Buttons 138 wide centred at -72 and 72 leave a gap of 6 between them.
        const float x = i == 0 ? -72.0f : 72.0f;
        // Upright labels here too; the selector under a button shows the week.
        LocalizedButton(object, std::string("Week") + std::to_string(i), weeks[i], {x, -160.0f},
                        {138.0f, 34.0f}, panel, weekMethods[i], colors::kButton, 0.7f);
        engine::Object& selector = Plate(object, std::string("WeekSelector") + std::to_string(i),
                                         {138.0f, 5.0f}, {x, -180.0f, 0.0f}, colors::kAccent);
        // This week is the one marked at first, matching index 0 of both arrays above.
        selector.SetActive(i == 0);
        panel._WeekSelector[i] = &selector;
    }
}

}  // namespace content
