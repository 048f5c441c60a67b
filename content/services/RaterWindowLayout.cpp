/*
 * Lays out the rating window as three pages under one root: the question, the feedback form and
 * the thanks with the reward. The pages share the same space, so just the first is left active and
 * the script gets a pointer to each for switching between them. Every button is a RaterControl
 * that names a method of the window's script, and the script also receives the input field and the
 * reward labels it works with.
 */
#include "content/services/RaterWindowLayout.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/services/rater/RaterControl.h"
#include "game/services/rater/RaterWindowNew.h"

namespace content {

namespace {

namespace colors = menu_colors;

constexpr float kColliderDepth = 10.0f;

// Makes an empty label and lets the localised label supply the words for the id, so no wording is
// fixed in the layout.
engine::TextMesh& Text(engine::Object& parent, const std::string& name, const std::string& id,
                       const glm::vec3& at, float size, const engine::Color& color = colors::kText) {
    engine::TextMesh& text = Label(parent, name, "", at, size, color);
    Zarn::Localization::TMLocalizedLabel::Attach(text, id);
    return text;
}

// A RaterControl is used here rather than the menu's Button, because the window blocks the menu's
// buttons while it is up. The method name is a plain string that must match what the script
// answers to.
void Control(engine::Object& parent, const std::string& name, const std::string& textId, const glm::vec2& at,
             RaterWindowNew& window, const std::string& method, const engine::Color& color) {
    const glm::vec2 size{200.0f, 70.0f};
    engine::Object& object = MenuNode(parent, name, {at, 0.0f});
    // The collider has the same 200 by 70 face as the plate, so the touch area is what the player
    // sees.
    object.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    Plate(object, "Plate", size, {0.0f, 0.0f, 1.0f}, color);
    Text(object, "Text", textId, {0.0f, 0.0f, -0.5f}, 0.5f);
    auto& control = object.AddComponent<RaterControl>();
    control.window = &window;
    control.methodName = method;
}

}  // namespace

// The window is returned still active, with its script already wired; the caller decides when it
// is hidden.
engine::Object& BuildRaterWindow(engine::Object& parent) {
    // In front of everything in the main menu, where it is shown when the player comes back from a race.
    engine::Object& window = engine::CreateObject("RaterWindow");
    window.SetLayer(engine::Layers::UI);
    window.GetTransform().SetParent(&parent.GetTransform(), false);
    window.GetTransform().SetPosition(kMenuCenter + glm::vec3(0.0f, 0.0f, kCoverDepth - 5.0f));
    RaterWindowNew& script = window.AddComponent<RaterWindowNew>();
    TouchBlocker(window, colors::kDim);
    // At depth 2 the panel lies behind the button plates, which are at depth 1.
    Plate(window, "Panel", {680.0f, 380.0f}, {0.0f, 0.0f, 2.0f}, {0.16f, 0.2f, 0.32f, 1.0f});

    engine::Object& main = MenuNode(window, "Main");
    Text(main, "Title", "rater_title", {0.0f, 120.0f, 0.0f}, 0.7f, colors::kAccent);
    Text(main, "Question", "rater_question", {0.0f, 50.0f, 0.0f}, 0.45f);
    // Three buttons 200 wide at -220, 0 and 220 leave gaps of 20 and reach to 320 on either side,
    // inside the panel's half width of 340.
    Control(main, "RateButton", "rater_rate", {-220.0f, -90.0f}, script, "RateHighClick", colors::kGreen);
    Control(main, "FeedbackButton", "rater_feedback", {0.0f, -90.0f}, script, "FeedbackClick",
            colors::kButton);
    Control(main, "LaterButton", "rater_later", {220.0f, -90.0f}, script, "RateLater", colors::kRed);
    script.main = &main;

    engine::Object& feedback = MenuNode(window, "Feedback");
    Text(feedback, "Prompt", "rater_feedbackPrompt", {0.0f, 100.0f, 0.0f}, 0.5f);
    engine::Object& message = MenuNode(feedback, "Message");
    script.message = &message.AddComponent<engine::InputField>();
    Control(feedback, "SendButton", "rater_send", {-120.0f, -110.0f}, script, "SendClick", colors::kGreen);
    // Leaving from the feedback page calls the same method as the later button on the first page.
    Control(feedback, "FeedbackLater", "rater_later", {120.0f, -110.0f}, script, "RateLater", colors::kRed);
    feedback.SetActive(false);
    script.feedback = &feedback;

    engine::Object& thanks = MenuNode(window, "Thanks");
    Text(thanks, "ThanksText", "rater_thanks", {0.0f, 110.0f, 0.0f}, 0.55f, colors::kAccent);
    Text(thanks, "RewardText", "rater_reward", {0.0f, 50.0f, 0.0f}, 0.45f);
    // The amounts are plain labels with no text id, as they hold numbers; the script takes them as
    // lists, so further labels can be added to either.
    script.softText.push_back(&Label(thanks, "SoftReward", "0", {-90.0f, 0.0f, 0.0f}, 0.6f, colors::kSoft));
    script.hardText.push_back(&Label(thanks, "HardReward", "0", {90.0f, 0.0f, 0.0f}, 0.6f, colors::kHard));
    Control(thanks, "ClaimButton", "rater_claim", {0.0f, -110.0f}, script, "ClaimClick", colors::kGreen);
    thanks.SetActive(false);
    script.thanks = &thanks;
    return window;
}

}  // namespace content
