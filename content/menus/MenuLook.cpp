/*
 * Builds the menu's interface pieces out of plain objects, quads, texts and box colliders, so that
 * the menu files share one look and one depth scheme. The larger pieces are made from the smaller:
 * a pane is a node with a plate and a caption, and a button adds a collider and a Button component
 * that names the method to call. Within a piece, plates get a larger local z than texts, which
 * keeps the words in front. The functions keep no state and leave ownership with the object tree.
 */
#include "content/menus/MenuLook.h"

#include "content/race/RaceLook.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace {

// Depth of the button colliders, so that the dispatcher's rays meet them.
constexpr float kColliderDepth = 4.0f;

}  // namespace

engine::Object& MenuNode(engine::Object& parent, const std::string& name, const glm::vec3& at) {
    return Child(parent, name, at);
}

engine::Object& Plate(engine::Object& parent, const std::string& name, const glm::vec2& size,
                      const glm::vec3& at, const engine::Color& color) {
    // Translucent colours need a blended material: kDim with alpha 0.6 takes that path, kPanel
    // with alpha 1 the flat one.
    return AddQuad(parent, name, size, at, color.a < 1.0f ? BlendedMaterial(color) : FlatMaterial(color))
        .GetObject();
}

engine::TextMesh& Label(engine::Object& parent, const std::string& name, const std::string& text,
                        const glm::vec3& at, float size, const engine::Color& color,
                        engine::TextAnchor anchor) {
    return AddText(parent, name, text, at, size, anchor, color);
}

engine::TextMesh& Caption(engine::Object& parent, const std::string& name, const std::string& textId,
                          const glm::vec3& at, float size, const engine::Color& color,
                          engine::TextAnchor anchor) {
    // Created empty because the attached label supplies the words from the id. Text written
    // directly here may be replaced by that label.
    engine::TextMesh& text = AddText(parent, name, "", at, size, anchor, color);
    Zarn::Localization::TMLocalizedLabel::Attach(text, textId);
    return text;
}

engine::Object& Pane(engine::Object& parent, const std::string& name, const std::string& titleId) {
    engine::Object& pane = MenuNode(parent, name, {0.0f, 0.0f, kPaneDepth});
    // The panel spans y from -300 to 220, so the title at 180 falls just inside its top edge; z 2
    // leaves 0 free for the pane's contents.
    Plate(pane, "Panel", {1040.0f, 520.0f}, {0.0f, -40.0f, 2.0f}, menu_colors::kPanel);
    Caption(pane, "Title", titleId, {0.0f, 180.0f, 0.0f}, 0.9f, menu_colors::kAccent);
    pane.SetActive(false);
    return pane;
}

Button& MenuButton(engine::Object& parent, const std::string& name, const std::string& textId,
                   const glm::vec2& at, const glm::vec2& size, engine::Component& target,
                   const std::string& method, const engine::Color& color) {
    engine::Object& object = MenuNode(parent, name, {at, 0.0f});
    // The collider has the plate's exact size, so the touch area is what the player sees.
    object.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    Plate(object, "Plate", size, {0.0f, 0.0f, 1.0f}, color);
    // Caption size follows button height: 80 gives 0.45, 90 gives 0.55 and 120 gives 0.75. The
    // child name "Text" is looked up by the popup builders, so renaming it breaks them.
    Caption(object, "Text", textId, {0.0f, 0.0f, -0.5f},
            size.y >= 120.0f  ? 0.75f
            : size.y >= 90.0f ? 0.55f
                              : 0.45f);
    auto& button = object.AddComponent<Button>();
    button.control = &target;
    // The method is stored as a string, so the compiler does not notice when a handler is renamed.
    button.methodName = method;
    return button;
}

void TouchBlocker(engine::Object& parent, const engine::Color& dim) {
    engine::Object& blocker = MenuNode(parent, "Blocker", {0.0f, 0.0f, 3.0f});
    // Wider than any screen the menu is shown on.
    blocker.AddComponent<engine::BoxCollider>().SetSize({4000.0f, 2000.0f, kColliderDepth});
    Plate(blocker, "Dim", {4000.0f, 2000.0f}, {}, dim);
}

void KeepToSide(engine::Object& element, bool right) {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Difference between the real and the design half width, in menu units. At 2400 x 1080 it is
    // 360 * (2.222 - 1.778) = 160 outward; at 1024 x 768 it is -160, which pulls the element
    // inward. The shift is added to the current position, so a second call moves the element
    // again.
    const float shift = kMenuHalfHeight * (width / height - kMenuHalfWidth / kMenuHalfHeight);
    glm::vec3 at = element.GetTransform().LocalPosition();
    at.x += right ? shift : -shift;
    element.GetTransform().SetLocalPosition(at);
}

}  // namespace content
