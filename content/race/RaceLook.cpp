/*
 * The building kit for the race's objects: materials, child objects with a mesh or a text, and the
 * colours of each location. Child creates and places an object; AddMesh puts a renderer on it, and
 * the box, cylinder, quad and merged-box helpers all go through AddMesh, while AddCaption builds
 * on AddText. The Add functions return the new component, not its object, so that callers can go
 * on adjusting it.
 */
#include "content/race/RaceLook.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"

namespace content {

namespace {

// Makes a new material on each call, so recolouring one does not touch another of the same colour.
// To share one, pass the same pointer to several meshes.
std::shared_ptr<engine::Material> Make(const char* shader, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", color);
    return material;
}

}  // namespace

// The highlight is halfway between the colour and white: (0.2, 0.4, 0.6) gives (0.6, 0.7, 0.8).
std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color) {
    auto material = Make("Standard", color);
    material->SetColor("_SpecularColor", glm::mix(color, engine::Color(1.0f), 0.5f));
    return material;
}

// The same highlight rule as LitMaterial, on the vertex-lit shader.
std::shared_ptr<engine::Material> SceneryMaterial(const engine::Color& color) {
    auto material = Make("Mobile/VertexLit", color);
    material->SetColor("_SpecularColor", glm::mix(color, engine::Color(1.0f), 0.5f));
    return material;
}

// Shares its shader with SceneryMaterial but leaves the highlight colour unset, so the default
// applies.
std::shared_ptr<engine::Material> MatteMaterial(const engine::Color& color) {
    return Make("Mobile/VertexLit", color);
}

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color) {
    return Make("Unlit/Color", color);
}

// The colour's alpha sets how much shows through; 0 is allowed and makes the piece invisible.
std::shared_ptr<engine::Material> BlendedMaterial(const engine::Color& color) {
    auto material = Make("Unlit/Transparent", color);
    // Puts the piece after the opaque ones, so that what lies behind it is already drawn when it
    // is blended over.
    material->SetRenderQueue(engine::Material::TransparentQueue);
    return material;
}

engine::Object& Child(engine::Object& parent, const std::string& name, const glm::vec3& localPosition) {
    engine::Object& child = engine::CreateObject(name);
    // Copied once, at creation: give the parent its layer before adding children to it.
    child.SetLayer(parent.Layer());
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // Set after the parent, so that the position is measured from the parent and not from the
    // world's origin.
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// The mesh and the material are shared pointers, moved into the renderer; a caller that wants to
// reuse one passes a copy.
engine::MeshRenderer& AddMesh(engine::Object& parent, const std::string& name, const glm::vec3& localPosition,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
    engine::Object& object = Child(parent, name, localPosition);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

engine::MeshRenderer& AddBox(engine::Object& parent, const std::string& name, const glm::vec3& size,
                             const glm::vec3& localPosition, std::shared_ptr<engine::Material> material) {
    return AddMesh(parent, name, localPosition, engine::Mesh::Box(size), std::move(material));
}

engine::MeshRenderer& AddCylinder(engine::Object& parent, const std::string& name, float radius, float height,
                                  const glm::vec3& localPosition,
                                  std::shared_ptr<engine::Material> material) {
    return AddMesh(parent, name, localPosition, engine::Mesh::Cylinder(radius, height, 12),
                   std::move(material));
}

engine::MeshRenderer& AddQuad(engine::Object& parent, const std::string& name, const glm::vec2& size,
                              const glm::vec3& localPosition, std::shared_ptr<engine::Material> material) {
    return AddMesh(parent, name, localPosition, engine::Mesh::Quad(size.x, size.y), std::move(material));
}

// Joins the boxes into a single mesh, each shifted to its centre. An empty list gives a mesh
// without vertices.
std::shared_ptr<engine::Mesh> BoxesMesh(const std::string& name, const std::vector<BoxPiece>& pieces) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    for (const BoxPiece& piece : pieces) {
        const std::shared_ptr<engine::Mesh> box = engine::Mesh::Box(piece.size);
        // Taken before this box's vertices are appended, as its indices count from its own first
        // vertex. If each box has 24 vertices, index 3 of the second box becomes 27.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const glm::vec3& v : box->vertices)
            mesh->vertices.push_back(v + piece.center);
        // Normals are copied unchanged, because shifting a box does not turn its faces. Vertices,
        // normals and uvs must stay equally long, since one index reads all three.
        mesh->normals.insert(mesh->normals.end(), box->normals.begin(), box->normals.end());
        mesh->uvs.insert(mesh->uvs.end(), box->uvs.begin(), box->uvs.end());
        for (std::uint32_t index : box->indices)
            mesh->indices.push_back(base + index);
    }
    return mesh;
}

// The pieces share one object, renderer and material, so they cannot be moved, hidden or coloured
// one by one. The name serves both the object and the mesh.
engine::MeshRenderer& AddBoxes(engine::Object& parent, const std::string& name,
                               const std::vector<BoxPiece>& pieces, const glm::vec3& localPosition,
                               std::shared_ptr<engine::Material> material) {
    return AddMesh(parent, name, localPosition, BoxesMesh(name, pieces), std::move(material));
}

// Shows the string as given, without translation; use AddCaption for words that depend on the
// language.
engine::TextMesh& AddText(engine::Object& parent, const std::string& name, const std::string& text,
                          const glm::vec3& localPosition, float characterSize, engine::TextAnchor anchor,
                          const engine::Color& color) {
    engine::Object& object = Child(parent, name, localPosition);
    auto& mesh = object.AddComponent<engine::TextMesh>();
    mesh.text = text;
    mesh.font = kRaceFont;
    mesh.characterSize = characterSize;
    mesh.fontSize = kRaceFontSize;
    mesh.anchor = anchor;
    // Centres the lines within the text block whatever the anchor; the anchor alone decides which
    // point of the block sits at the position.
    mesh.alignment = engine::TextAlignment::Center;
    mesh.color = color;
    return mesh;
}

engine::TextMesh& AddCaption(engine::Object& parent, const std::string& name, const std::string& textId,
                             const glm::vec3& localPosition, float characterSize, engine::TextAnchor anchor,
                             const engine::Color& color) {
    // Starts empty because the label attached next is the one that is given the text id.
    engine::TextMesh& text = AddText(parent, name, "", localPosition, characterSize, anchor, color);
    Zarn::Localization::TMLocalizedLabel::Attach(text, textId);
    return text;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its colours are listed by position: changing the order of the fields in
// LocationLook would silently swap them.
const LocationLook& LookOf(int location) {
    static const LocationLook looks[] = {
        // suburbs: a sunny coast road
        {{0.53f, 0.78f, 0.96f, 1.0f},
         {0.36f, 0.62f, 0.28f, 1.0f},
         {0.22f, 0.22f, 0.24f, 1.0f},
         {0.95f, 0.95f, 0.92f, 1.0f},
         {0.75f, 0.75f, 0.72f, 1.0f},
         {0.45f, 0.32f, 0.2f, 1.0f},
         {0.18f, 0.52f, 0.2f, 1.0f}},
        // desert
        {{0.86f, 0.8f, 0.62f, 1.0f},
         {0.85f, 0.7f, 0.45f, 1.0f},
         {0.3f, 0.28f, 0.26f, 1.0f},
         {0.98f, 0.92f, 0.6f, 1.0f},
         {0.7f, 0.55f, 0.38f, 1.0f},
         {0.3f, 0.5f, 0.25f, 1.0f},
         {0.36f, 0.58f, 0.3f, 1.0f}},
        // snow
        {{0.78f, 0.84f, 0.9f, 1.0f},
         {0.94f, 0.96f, 0.98f, 1.0f},
         {0.34f, 0.36f, 0.4f, 1.0f},
         {0.98f, 0.98f, 1.0f, 1.0f},
         {0.6f, 0.3f, 0.25f, 1.0f},
         {0.35f, 0.25f, 0.18f, 1.0f},
         {0.12f, 0.32f, 0.2f, 1.0f}},
        // night city
        {{0.04f, 0.05f, 0.12f, 1.0f},
         {0.12f, 0.12f, 0.16f, 1.0f},
         {0.1f, 0.1f, 0.12f, 1.0f},
         {0.95f, 0.85f, 0.4f, 1.0f},
         {0.5f, 0.5f, 0.55f, 1.0f},
         {0.2f, 0.2f, 0.26f, 1.0f},
         {0.95f, 0.8f, 0.35f, 1.0f}},
    };
    // A number out of range takes the nearest row: -1 gives the suburbs and 7 the night city. The
    // upper limit has to grow with the table when a location is added.
    return looks[std::clamp(location, 0, 3)];
}

}  // namespace content
