#pragma once
// The race content's building blocks: materials, child objects on their parent's layer, shapes, 3D texts and
// each location's colours. Shaders: "Standard" (lit, "_Color", "_SpecularColor"), "Unlit/Color" (flat
// "_Color") and "Unlit/Transparent" (flat, blended by alpha).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"

namespace content {

// Lit with a highlight worked out per pixel: paint and glass.
std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color);
// Lit with its sheen worked out per vertex: the scenery, which covers most of the screen.
std::shared_ptr<engine::Material> SceneryMaterial(const engine::Color& color);
// Lit without a highlight: the road and the ground, whose sheen per vertex would streak along its triangles.
std::shared_ptr<engine::Material> MatteMaterial(const engine::Color& color);
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);
std::shared_ptr<engine::Material> BlendedMaterial(const engine::Color& color);

// A new object under `parent` (same layer) at a local position.
engine::Object& Child(engine::Object& parent, const std::string& name, const glm::vec3& localPosition = {});

// A child drawing `mesh`.
engine::MeshRenderer& AddMesh(engine::Object& parent, const std::string& name, const glm::vec3& localPosition,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
// Shapes centred on their object; a box of `size`, an upright cylinder, a quad facing the cameras (-z).
engine::MeshRenderer& AddBox(engine::Object& parent, const std::string& name, const glm::vec3& size,
                             const glm::vec3& localPosition, std::shared_ptr<engine::Material> material);
engine::MeshRenderer& AddCylinder(engine::Object& parent, const std::string& name, float radius, float height,
                                  const glm::vec3& localPosition, std::shared_ptr<engine::Material> material);
engine::MeshRenderer& AddQuad(engine::Object& parent, const std::string& name, const glm::vec2& size,
                              const glm::vec3& localPosition, std::shared_ptr<engine::Material> material);

// One mesh of many boxes (sizes and centres in the object's frame): rows of dashes, checkers, windows.
struct BoxPiece {
    glm::vec3 size;
    glm::vec3 center;
};
std::shared_ptr<engine::Mesh> BoxesMesh(const std::string& name, const std::vector<BoxPiece>& pieces);
engine::MeshRenderer& AddBoxes(engine::Object& parent, const std::string& name,
                               const std::vector<BoxPiece>& pieces, const glm::vec3& localPosition,
                               std::shared_ptr<engine::Material> material);

// A 3D text of kRaceFontSize pixels; characterSize is world units per font pixel.
engine::TextMesh& AddText(engine::Object& parent, const std::string& name, const std::string& text,
                          const glm::vec3& localPosition, float characterSize,
                          engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                          const engine::Color& color = engine::Color(1.0f));

// A 3D text like AddText that shows the text of a localization id in the current language.
engine::TextMesh& AddCaption(engine::Object& parent, const std::string& name, const std::string& textId,
                             const glm::vec3& localPosition, float characterSize,
                             engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                             const engine::Color& color = engine::Color(1.0f));

// Font of the race's texts.
inline constexpr const char* kRaceFont = "NotoSans-Bold";
inline constexpr int kRaceFontSize = 48;

// Colours of a location (Global::SceneType 0..3).
struct LocationLook {
    engine::Color sky;
    engine::Color ground;
    engine::Color asphalt;
    engine::Color line;
    engine::Color barrier;
    engine::Color propTrunk;
    engine::Color propTop;
};
const LocationLook& LookOf(int location);

}  // namespace content
