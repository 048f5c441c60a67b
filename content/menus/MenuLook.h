#pragma once
// Building blocks of the main menu's interface: panes, plates, titles and buttons on the interface layer,
// laid out on a 1280 x 720 design screen (origin in the middle, y up) seen by the menu's orthographic camera.
// Depth: smaller local z is nearer the camera, so popups stand in front of panes and their blockers catch
// the touches meant for what lies behind them.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/TextMesh.h"

class Button;

namespace content {

inline constexpr float kMenuHalfHeight = 360.0f;
inline constexpr float kMenuHalfWidth = 640.0f;
// The menu stands far from the race's and the start scene's interfaces.
inline constexpr glm::vec3 kMenuCameraPosition{0.0f, 5000.0f, -1000.0f};
inline constexpr glm::vec3 kMenuCenter{0.0f, 5000.0f, -900.0f};

// Depths (local z) of the layers of the menu.
inline constexpr float kPaneDepth = 0.0f;
inline constexpr float kBarDepth = -10.0f;
inline constexpr float kPopupDepth = -30.0f;
inline constexpr float kCoverDepth = -50.0f;

namespace menu_colors {
inline const engine::Color kBackground{0.07f, 0.09f, 0.16f, 1.0f};
inline const engine::Color kPanel{0.12f, 0.15f, 0.25f, 1.0f};
inline const engine::Color kBar{0.04f, 0.05f, 0.1f, 1.0f};
inline const engine::Color kAccent{0.98f, 0.62f, 0.1f, 1.0f};
inline const engine::Color kButton{0.2f, 0.42f, 0.85f, 1.0f};
inline const engine::Color kGreen{0.16f, 0.68f, 0.3f, 1.0f};
inline const engine::Color kRed{0.8f, 0.2f, 0.18f, 1.0f};
inline const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline const engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kSoft{0.55f, 0.95f, 0.55f, 1.0f};
inline const engine::Color kHard{0.55f, 0.85f, 1.0f, 1.0f};
}  // namespace menu_colors

// An empty object under parent at a local position.
engine::Object& MenuNode(engine::Object& parent, const std::string& name, const glm::vec3& at = {});
// A flat rectangle facing the camera.
engine::Object& Plate(engine::Object& parent, const std::string& name, const glm::vec2& size,
                      const glm::vec3& at, const engine::Color& color);
// A 3D text that shows the given text as it is (numbers, balances); Caption shows a localization id.
engine::TextMesh& Label(engine::Object& parent, const std::string& name, const std::string& text,
                        const glm::vec3& at, float size = 0.6f,
                        const engine::Color& color = menu_colors::kText,
                        engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
engine::TextMesh& Caption(engine::Object& parent, const std::string& name, const std::string& textId,
                          const glm::vec3& at, float size = 0.6f,
                          const engine::Color& color = menu_colors::kText,
                          engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A pane: an inactive object with a panel and its title (a localization id) at the top.
engine::Object& Pane(engine::Object& parent, const std::string& name, const std::string& titleId);
// A touch button with a localized caption calling `method` of target on release ("" calls nothing).
Button& MenuButton(engine::Object& parent, const std::string& name, const std::string& textId,
                   const glm::vec2& at, const glm::vec2& size, engine::Component& target,
                   const std::string& method, const engine::Color& color = menu_colors::kButton);
// A full-screen collider without a control: touches on it go nowhere.
void TouchBlocker(engine::Object& parent, const engine::Color& dim);
// Keeps an element at its distance from the nearer side on screens wider or narrower than 16:9.
void KeepToSide(engine::Object& element, bool right);

}  // namespace content
