#include "content/world/Sky.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "content/race/RaceLook.h"
#include "content/world/BoxBatch.h"
#include "content/world/LocationLighting.h"
#include "engine/core/Engine.h"
#include "game/race/PlaneMover.h"

namespace content {

namespace {

struct SkyLook {
    engine::Color haze;
    engine::Color band;
    engine::Color far;
    engine::Color farTop;
    engine::Color disc;
};

const SkyLook& SkyOf(int location) {
    static const SkyLook looks[] = {
        {{0.78f, 0.9f, 0.98f, 1.0f},
         {0.64f, 0.83f, 0.97f, 1.0f},
         {0.34f, 0.55f, 0.36f, 1.0f},
         {0.42f, 0.62f, 0.42f, 1.0f},
         {1.0f, 0.97f, 0.85f, 1.0f}},
        {{0.97f, 0.9f, 0.74f, 1.0f},
         {0.92f, 0.85f, 0.68f, 1.0f},
         {0.8f, 0.6f, 0.4f, 1.0f},
         {0.88f, 0.7f, 0.48f, 1.0f},
         {1.0f, 0.98f, 0.88f, 1.0f}},
        {{0.9f, 0.93f, 0.97f, 1.0f},
         {0.84f, 0.88f, 0.94f, 1.0f},
         {0.5f, 0.56f, 0.66f, 1.0f},
         {0.97f, 0.98f, 1.0f, 1.0f},
         {1.0f, 0.98f, 0.92f, 1.0f}},
        {{0.1f, 0.1f, 0.2f, 1.0f},
         {0.06f, 0.07f, 0.15f, 1.0f},
         {0.08f, 0.08f, 0.12f, 1.0f},
         {0.95f, 0.8f, 0.4f, 1.0f},
         {0.9f, 0.92f, 1.0f, 1.0f}},
    };
    return looks[std::clamp(location, 0, 3)];
}

// A ridge seen from the road: a box turned 45 degrees about the view axis (a diamond), flattened by its
// parent, its lower half hidden below the far ground. Local x runs across the view, z away from it.
void Ridge(engine::Object& sky, const std::string& name, float across, float width, float height, float away,
           const engine::Color& color) {
    engine::Object& ridge = Child(sky, name, {across, 0.0f, away});
    ridge.GetTransform().SetLocalScale({1.0f, height / width, 1.0f});
    const float side = width * 0.70710678f;
    AddQuad(ridge, "Shape", {side, side}, {}, FlatMaterial(color))
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
}

// The backdrop is flat: everything in it faces the camera (local -z).
const glm::vec3 kFacing{0.0f, 0.0f, -1.0f};

void Backdrop(engine::Object& sky, int location) {
    const SkyLook& look = SkyOf(location);
    Scatter scatter(static_cast<unsigned>(location) + 101u);
    switch (location) {
        case 0:
            for (float across = -1100.0f; across < 1100.0f; across += scatter.Range(120.0f, 220.0f))
                Ridge(sky, "Hill", across, scatter.Range(260.0f, 420.0f), scatter.Range(30.0f, 70.0f), -20.0f,
                      look.far);
            break;
        case 1: {
            BoxBatch mesas;
            for (float across = -1100.0f; across < 1100.0f; across += scatter.Range(150.0f, 300.0f)) {
                const float height = scatter.Range(25.0f, 60.0f);
                const float width = scatter.Range(60.0f, 140.0f);
                mesas.AddPanel(look.far, {width, height, 0.0f}, {across, height * 0.5f, -26.0f}, kFacing);
                mesas.AddPanel(look.farTop, {width + 2.0f, height * 0.1f, 0.0f},
                               {across, height * 0.8f, -26.3f}, kFacing);
            }
            mesas.Build(sky, "Mesas");
            for (float across = -1100.0f; across < 1100.0f; across += scatter.Range(200.0f, 320.0f))
                Ridge(sky, "Dune", across, scatter.Range(300.0f, 500.0f), scatter.Range(12.0f, 24.0f), -30.0f,
                      look.farTop);
            break;
        }
        case 2:
            for (float across = -1100.0f; across < 1100.0f; across += scatter.Range(140.0f, 240.0f)) {
                const float width = scatter.Range(220.0f, 360.0f);
                const float height = scatter.Range(90.0f, 160.0f);
                Ridge(sky, "Mountain", across, width, height, -20.0f, look.far);
                // The snowcap: a smaller diamond sharing the peak.
                const float cap = width * 0.32f;
                engine::Object& top = Child(sky, "Snowcap", {across, height * 0.5f * (1.0f - 0.32f), -21.0f});
                top.GetTransform().SetLocalScale({1.0f, height / width, 1.0f});
                AddQuad(top, "Shape", {cap * 0.70710678f, cap * 0.70710678f}, {}, FlatMaterial(look.farTop))
                    .GetTransform()
                    .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
            }
            break;
        default: {
            // In strips across the view, so that the renderer leaves out the ones beside it.
            constexpr float kStrip = 275.0f;
            std::array<BoxBatch, 8> strips;
            const auto strip = [&](float across) -> BoxBatch& {
                const auto index = static_cast<std::size_t>(std::max((across + 1100.0f) / kStrip, 0.0f));
                return strips[std::min(index, strips.size() - 1)];
            };
            for (float across = -1100.0f; across < 1100.0f; across += scatter.Range(20.0f, 45.0f)) {
                const float width = scatter.Range(18.0f, 40.0f);
                const float height = scatter.Range(30.0f, 140.0f);
                BoxBatch& skyline = strip(across);
                skyline.AddPanel(look.far, {width, height, 0.0f}, {across, height * 0.5f, -22.0f}, kFacing);
                for (float y = 6.0f; y < height - 4.0f; y += 7.0f)
                    for (float dx = -width * 0.5f + 3.0f; dx < width * 0.5f - 2.0f; dx += 5.0f)
                        if (scatter.Next() < 0.3f)
                            skyline.AddPanel(look.farTop, {2.0f, 2.4f, 0.0f}, {across + dx, y, -22.2f},
                                             kFacing);
            }
            for (int star = 0; star < 160; ++star) {
                const float across = scatter.Range(-1100.0f, 1100.0f);
                strip(across).AddPanel({0.9f, 0.92f, 1.0f, 1.0f}, {1.6f, 1.6f, 0.0f},
                                       {across, scatter.Range(60.0f, 420.0f), -1.0f}, kFacing);
            }
            for (std::size_t i = 0; i < strips.size(); ++i)
                strips[i].Build(sky, "Skyline" + std::to_string(i) + "_");
            break;
        }
    }
}

// A sheet across the view (facing -z) from below the horizon to high up, its colour in its vertices: haze
// up to a little over the horizon, then a smooth blend into the sky's colour, deepening toward the top.
std::shared_ptr<engine::Mesh> SkySheet(const SkyLook& look) {
    constexpr float kHalfWidth = 1300.0f;
    struct Row {
        float y;
        engine::Color color;
    };
    const engine::Color top = look.band * 0.88f + engine::Color(0.0f, 0.0f, 0.0f, 0.12f);
    const Row rows[] = {{-140.0f, look.haze},
                        {30.0f, look.haze},
                        {140.0f, glm::mix(look.haze, look.band, 0.5f)},
                        {260.0f, look.band},
                        {640.0f, top}};
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "SkySheet";
    for (const Row& row : rows)
        for (const float x : {-kHalfWidth, kHalfWidth}) {
            mesh->vertices.push_back({x, row.y, 0.0f});
            mesh->normals.push_back({0.0f, 0.0f, -1.0f});
            mesh->uvs.push_back({x > 0.0f ? 1.0f : 0.0f, (row.y - rows[0].y) / (rows[4].y - rows[0].y)});
            mesh->colors.push_back(row.color);
        }
    // Row r's left and right corners are 2r and 2r + 1; clockwise seen from the front (-z).
    for (std::uint32_t r = 0; r + 1 < std::size(rows); ++r) {
        const std::uint32_t a = 2 * r;
        for (const std::uint32_t i : {a, a + 2, a + 3, a, a + 3, a + 1})
            mesh->indices.push_back(i);
    }
    return mesh;
}

}  // namespace

engine::Object& BuildSky(int location) {
    location = std::clamp(location, 0, 3);
    const SkyLook& look = SkyOf(location);
    engine::Object& sky = engine::CreateObject("Sky");
    sky.AddComponent<LocationLighting>().location = location;
    // Turned to face the camera: local x runs across the view (toward smaller z), local z away from it.
    sky.GetTransform().SetPosition({kSkyDistance, 0.0f, 0.0f});
    sky.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});

    // The sky on the object itself (the renderer the weather rig may repaint): one sheet fading from the
    // horizon's haze up into the sky's colour, drawn after the world wherever nothing covers it.
    auto& gradient = sky.AddComponent<engine::MeshRenderer>();
    gradient.SetMesh(SkySheet(look));
    auto material = FlatMaterial(engine::Color(1.0f));
    material->SetRenderQueue(engine::Material::SkyQueue);
    gradient.SetSharedMaterial(std::move(material));
    const bool night = location == 3;
    engine::Object& disc = Child(sky, night ? "Moon" : "Sun", {-160.0f, night ? 100.0f : 115.0f, -2.0f});
    AddCylinder(disc, "Disc", night ? 16.0f : 22.0f, 1.0f, {}, FlatMaterial(look.disc))
        .GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Backdrop(sky, location);
    // Under the backdrop, so the world has no edge beyond the road's last block.
    BoxBatch farGround;
    farGround.AddPanel(LookOf(location).ground, {2600.0f, 0.0f, 700.0f}, {0.0f, -0.25f, -350.0f},
                       {0.0f, 1.0f, 0.0f}, BoxBatch::Look::Matte);
    farGround.Build(sky, "FarGround");

    // The renderer bends the backdrop with the world, so it follows only the camera's x.
    auto& mover = sky.AddComponent<PlaneMover>();
    mover._Offset = kSkyDistance;
    mover._MoveUDFactor = 0.0f;
    mover._MoveLRFactor = 0.0f;
    return sky;
}

}  // namespace content
