/*
 * Draws small scenes in a window and checks the result by its pixels or by the renderer's culling
 * counts. The fixture sets up a camera, a grey ground and a red box; a test changes one thing,
 * calls Draw to step the engine and read the window back, and looks at the colour where a world
 * point lands on the screen. The window backend is shared between tests, while the engine and
 * scene are made anew. Bend, weather and grading are static state, so they are reset around each
 * test. The last two tests attach the backend to the engine and check screenshot files instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include <stb_image.h>

#include "WindowFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/gl/ColorGrading.h"
#include "engine/gl/Lighting.h"
#include "engine/gl/Weather.h"
#include "engine/gl/WorldBend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/ImmediateUi.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

namespace {

using engine::Color;

// Holds four bytes per pixel with the top row first, whereas screen points count from the bottom;
// At turns the rows round.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // At a screen point (pixels from the bottom left), as 0..1 colour.
    glm::vec3 At(glm::vec2 screen) const {
        // Points outside are moved to the nearest edge pixel, so the picture must have at least
        // one pixel. Screen y = 0 gives row height - 1, the bottom one.
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Counts from lo up to but not including hi. The match is a plain function pointer, so a
    // lambda passed here cannot capture anything.
    int Count(glm::vec2 lo, glm::vec2 hi, bool (*match)(glm::vec3)) const {
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                if (match(At({x, y}))) ++n;
        return n;
    }
};

// Each channel has to be within the tolerance by itself; the default of 0.12 is about 30 of 255
// levels.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.12f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

const glm::vec3 kSky(0.3f, 0.55f, 0.85f);

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here ends SetUp and keeps the test body from running, so tests can rely on the
        // camera and box being there.
        ASSERT_TRUE(backend.Ok()) << backend.Error();
        engine::gl::WorldBend::Reset();
        engine::gl::Weather::Reset();
        engine::gl::ColorGrading::Reset();
        auto& cameraObject = engine::CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        // 8 back and 3 up, tilted down by 15 degrees: the view line drops about 2.1 by the time it
        // reaches the box and so passes close to its middle.
        cameraObject.GetTransform().SetPosition({0.0f, 3.0f, -8.0f});
        cameraObject.GetTransform().SetEulerAngles({15.0f, 0.0f, 0.0f});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetClear(engine::Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(kSky, 1.0f));
        camera->SetFarClipPlane(500.0f);

        auto& ground = engine::CreateObject("Ground");
        // The quad stands upright when made; the quarter turn about x lays it flat.
        ground.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        AddRenderer(ground, engine::Mesh::Quad(60.0f, 60.0f), Color(0.5f, 0.5f, 0.5f, 1.0f));
        box = &engine::CreateObject("Box");
        // Half the box's size of 1.5, so it stands on the ground. Its front is then at z = -0.75,
        // the point many checks look at.
        box->GetTransform().SetPosition({0.0f, 0.75f, 0.0f});
        AddRenderer(*box, engine::Mesh::Box(glm::vec3(1.5f)), Color(0.9f, 0.1f, 0.1f, 1.0f));
    }
    // Runs after a failed test too, so settings that a fatal assertion left behind do not reach
    // the next test.
    void TearDown() override {
        engine::gl::WorldBend::Reset();
        engine::gl::Weather::Reset();
        engine::gl::ColorGrading::Reset();
    }

    // Makes a new material on each call, so changing one object's colour or queue leaves the
    // others alone.
    static engine::MeshRenderer& AddRenderer(engine::Object& object, std::shared_ptr<engine::Mesh> mesh,
                                             Color color) {
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        auto material = std::make_shared<engine::Material>("Unlit/Color");
        material->SetColor("_Color", color);
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    // The step comes first, so that changes made by the test are taken in before the scene is
    // drawn; the pixels are read straight after drawing.
    Picture Draw() {
        engine.Step();
        engine::gl::Window& window = backend.GetWindow();
        backend.Renderer().Draw(window.Width(), window.Height(), 1.0);
        return {window.Width(), window.Height(), window.ReadPixels()};
    }
    // In pixels from the bottom left, as Picture::At expects. The projection leaves out the world
    // bend, which the bend tests rely on.
    glm::vec2 Screen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    engine::gl::WindowBackend& backend = testing_gl::SharedBackend();
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::Object* box = nullptr;
};

TEST_F(SceneRendererTest, CameraSeesGroundBoxAndSky) {
    const Picture picture = Draw();
    // Projected points only match the picture if both use the same width.
    ASSERT_EQ(picture.width, engine::Screen::Width());
    EXPECT_TRUE(Near(picture.At(Screen({0.0f, 0.75f, -0.75f})), {0.9f, 0.1f, 0.1f})) << "box front";
    EXPECT_TRUE(Near(picture.At(Screen({-3.0f, 0.0f, -2.0f})), {0.5f, 0.5f, 0.5f}))
        << "ground beside the box";
    EXPECT_TRUE(Near(picture.At({picture.width * 0.5f, picture.height - 2.0f}), kSky)) << "sky at the top";
}

TEST_F(SceneRendererTest, CullingMaskHidesOtherLayers) {
    box->SetLayer(engine::Layers::UI);
    camera->SetCullingMask(engine::LayerMask::Everything());
    EXPECT_TRUE(Near(Draw().At(Screen({0.0f, 0.75f, -0.75f})), {0.9f, 0.1f, 0.1f}));
    // All bits but the UI layer's. The line of sight through the box's front then goes on to the
    // ground behind, hence the grey.
    camera->SetCullingMask({~engine::LayerMask::Of(engine::Layers::UI).bits});
    EXPECT_TRUE(Near(Draw().At(Screen({0.0f, 0.75f, -0.75f})), {0.5f, 0.5f, 0.5f}));
}

TEST_F(SceneRendererTest, BlendedSurfacesMixWithWhatIsBehind) {
    auto& glass = engine::CreateObject("Glass");
    glass.GetTransform().SetPosition({0.0f, 0.75f, -2.0f});
    auto& renderer = AddRenderer(glass, engine::Mesh::Quad(1.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 0.5f));
    renderer.GetMaterial()->SetRenderQueue(engine::Material::TransparentQueue);
    // Half blue over the box's red: 0.5 x (0, 0, 1) + 0.5 x (0.9, 0.1, 0.1) = (0.45, 0.05, 0.55).
    EXPECT_TRUE(Near(Draw().At(Screen({0.0f, 0.75f, -2.0f})), {0.45f, 0.05f, 0.55f}));
}

TEST_F(SceneRendererTest, TextMeshesShowTheirGlyphsInEveryScript) {
    box->SetActive(false);
    struct Case {
        const char* text;
    };
    for (const Case& c : {Case{"HELLO"}, Case{"Привет"}, Case{"速度"}}) {
        SCOPED_TRACE(c.text);
        auto& label = engine::CreateObject("Label");
        label.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
        auto& text = label.AddComponent<engine::TextMesh>();
        text.text = c.text;
        text.fontSize = 48;
        text.characterSize = 0.05f;
        text.anchor = engine::TextAnchor::MiddleCenter;
        text.color = Color(1.0f, 1.0f, 0.0f, 1.0f);
        const Picture picture = Draw();
        // The text is centred on its position, so a field of 120 by 40 pixels around the projected
        // point should catch part of it. Neither the sky nor the ground passes for yellow: the sky
        // has too little red and the ground too little of both.
        const glm::vec2 centre = Screen({0.0f, 1.5f, 0.0f});
        const int yellow = picture.Count(centre - glm::vec2(60.0f, 20.0f), centre + glm::vec2(60.0f, 20.0f),
                                         [](glm::vec3 p) { return p.r > 0.8f && p.g > 0.8f && p.b < 0.3f; });
        EXPECT_GT(yellow, 40);
        engine::Destroy(&label);
        // Lets the destroyed label go before the next text is drawn at the same place, where old
        // glyphs could be counted for the new ones.
        engine.Step();
    }
}

TEST_F(SceneRendererTest, SpriteWithoutImageIsAColouredQuad) {
    auto& marker = engine::CreateObject("Marker");
    marker.GetTransform().SetPosition({2.5f, 1.0f, -1.0f});
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "no_such_image";
    // Mirroring the quad turns its winding round; it has to be visible all the same.
    sprite.flipX = true;
    sprite.color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(Near(Draw().At(Screen({2.5f, 1.0f, -1.0f})), {0.0f, 1.0f, 0.0f}));
}

TEST_F(SceneRendererTest, WorldBendMovesFarThingsSidewaysOnly) {
    box->GetTransform().SetPosition({0.0f, 0.75f, 40.0f});
    const glm::vec2 straight = Screen({0.0f, 0.75f, 40.0f});
    ASSERT_TRUE(Near(Draw().At(straight), {0.9f, 0.1f, 0.1f}));
    engine::gl::WorldBend::enabled = true;
    engine::gl::WorldBend::bend = {6.0f, 0.0f};
    const Picture bent = Draw();
    // The box reaches 0.75 to either side, so after a shift of about 1.4 its left edge is past the
    // old centre.
    EXPECT_FALSE(Near(bent.At(straight), {0.9f, 0.1f, 0.1f}));
    // 48 m ahead of the camera a bend of 6 is about 6 x 0.48^2 = 1.4 m to the right.
    EXPECT_TRUE(Near(bent.At(Screen({1.4f, 0.75f, 40.0f})), {0.9f, 0.1f, 0.1f}));
}

TEST_F(SceneRendererTest, ThingsOutOfViewAreLeftOutUnlessTheBendBringsThemIn) {
    box->GetTransform().SetPosition({0.0f, 0.75f, -20.0f});
    Draw();
    // The box is 12 behind the camera. The ground stays in view, so the one culled object is the
    // box.
    EXPECT_EQ(backend.Renderer().LastCounts().culled, 1) << "behind the camera";
    // Just past the left edge of the view 158 m ahead; a bend of 6 to the right moves it 11.7 m in.
    box->GetTransform().SetPosition({-170.0f, 0.75f, 150.0f});
    Draw();
    EXPECT_EQ(backend.Renderer().LastCounts().culled, 1);
    engine::gl::WorldBend::enabled = true;
    engine::gl::WorldBend::bend = {6.0f, 0.0f};
    Draw();
    EXPECT_EQ(backend.Renderer().LastCounts().culled, 0);
}

TEST_F(SceneRendererTest, LowQualityLeavesOutThingsOfAFewPixels) {
    // The box, straight ahead, far enough to span two pixels.
    const float radius = glm::length(glm::vec3(0.75f));
    // Pixels covered by a length of 1 at distance 1. At a height of 600 and a field of view of 60
    // degrees that is 300 / 0.577, about 520.
    const float pixelsAtUnit = static_cast<float>(backend.GetWindow().Height()) * 0.5f /
                               std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
    const engine::Transform& eye = camera->GetTransform();
    // A radius r at distance d covers r x pixelsAtUnit / d pixels, so this distance makes it 2.
    // With the numbers above that is about 338, still nearer than the far plane at 500.
    box->GetTransform().SetPosition(eye.Position() + eye.Forward() * (radius * pixelsAtUnit / 2.0f));
    Draw();
    EXPECT_EQ(backend.Renderer().LastCounts().culled, 0);
    engine::Application::SetQualityLevel(0);
    Draw();
    EXPECT_EQ(backend.Renderer().LastCounts().culled, 1);
    // The level is set through a static call and would carry over to later tests. The checks above
    // are EXPECTs, so this line is reached even when they fail.
    engine::Application::SetQualityLevel(engine::Application::DefaultQualityLevel);
}

TEST_F(SceneRendererTest, AtNightTheHeadlightsLightWhatIsInTheirConeAndReach) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", Color(0.9f, 0.9f, 0.9f, 1.0f));
    // The fixture's box has an Unlit/Color material; this test needs one whose brightness follows
    // the light.
    box->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    engine::gl::Lighting::night = true;
    const glm::vec2 centre = Screen(box->GetTransform().Position());
    const float lit = Draw().At(centre).r;
    engine::gl::Lighting::headlightRangeMetres = 2.0f;
    const float outOfReach = Draw().At(centre).r;
    // The reach is restored so that only the narrow cone can darken the box, which now stands 4 to
    // the side, more than 25 degrees off as seen from the camera.
    engine::gl::Lighting::headlightRangeMetres = 70.0f;
    engine::gl::Lighting::headlightHalfAngleDegrees = 1.0f;
    box->GetTransform().SetPosition({4.0f, 0.75f, 0.0f});
    const float outOfCone = Draw().At(Screen(box->GetTransform().Position())).r;
    // TearDown does not reset the lighting, so it is done here, before the checks and after the
    // last picture is taken.
    engine::gl::Lighting::Reset();
    EXPECT_GT(lit, 0.5f);
    EXPECT_LT(outOfReach, lit * 0.5f);
    EXPECT_LT(outOfCone, lit * 0.5f);
}

TEST_F(SceneRendererTest, ColourGradingBlendsTheLookUp) {
    // An inverting strip: every colour turns into its complement.
    constexpr int n = 8;
    // The strip is 64 by 8: eight tiles side by side, with red growing across a tile, green up it
    // and blue from tile to tile.
    auto lookup = std::make_shared<engine::Texture>();
    lookup->width = n * n;
    lookup->height = n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n * n; ++x) {
            // Inverts a step of 0 to 7 into a byte: 0 gives 255, 1 gives 219 and 7 gives 0.
            const auto level = [](int i) { return static_cast<std::uint8_t>(255 - i * 255 / (n - 1)); };
            // Rows from the top: green grows upward.
            lookup->pixels.insert(lookup->pixels.end(), {level(x % n), level(n - 1 - y), level(x / n), 255});
        }
    engine::gl::ColorGrading::lookup = lookup;
    engine::gl::ColorGrading::blend = 0.0f;
    // A fixed point that has to show sky; the check at blend 0 confirms it before the grading is
    // turned on.
    const glm::vec2 top(160.0f, 178.0f);
    EXPECT_TRUE(Near(Draw().At(top), kSky));
    engine::gl::ColorGrading::blend = 1.0f;
    EXPECT_TRUE(Near(Draw().At(top), glm::vec3(1.0f) - kSky));
    engine::gl::ColorGrading::blend = 0.5f;
    // Halfway between a colour and its complement each channel is 0.5, whatever the colour was.
    EXPECT_TRUE(Near(Draw().At(top), glm::vec3(0.5f)));
}

TEST_F(SceneRendererTest, RainAndSnowDrawInFrontOfTheRaceCamera) {
    box->SetActive(false);
    const Picture clear = Draw();
    // Counts changed bytes, not pixels, so one pixel can add up to four. Both pictures must be the
    // same size.
    const auto changed = [&](const Picture& p) {
        int n = 0;
        for (std::size_t i = 0; i < p.rgba.size(); ++i)
            if (p.rgba[i] != clear.rgba[i]) ++n;
        return n;
    };
    engine::gl::Weather::rain = 1.0f;
    EXPECT_GT(changed(Draw()), 500);
    engine::gl::Weather::rain = 0.0f;
    engine::gl::Weather::snow = 1.0f;
    EXPECT_GT(changed(Draw()), 500);
    engine::gl::Weather::snow = 0.0f;
    // Demands an exact match: with the weather off again nothing may remain, although the engine
    // has moved on by several frames.
    EXPECT_EQ(changed(Draw()), 0);
}

// Asks for four channels whatever the file holds, to match Picture. A file that cannot be read
// leaves rgba empty, which the caller checks for.
Picture Load(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    Picture picture{w, h, {}};
    if (pixels) picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return picture;
}

TEST_F(SceneRendererTest, DebugWindowsDrawOverTheGame) {
    const auto file = std::filesystem::temp_directory_path() / "kd_gl_overlay_test.png";
    auto& ui = engine::ImmediateUi::Current();
    // While attached, the engine's own step draws the frame and writes the requested file, so this
    // test does not call Draw.
    backend.Attach(engine);
    // The window has to be described anew before each step, as the interface keeps no windows of
    // its own between frames.
    const auto frame = [&](bool window) {
        if (window) {
            ui.Begin("Interstitial");
            ui.Label("Mock ad");
            ui.Button("Close");
            ui.End();
        }
        backend.RequestScreenshot(file);
        engine.Step();
        return Load(file);
    };
    frame(false);
    const Picture plain = frame(false);
    // A new window takes a frame to measure itself before it shows.
    frame(true);
    frame(true);
    const Picture shown = frame(true);
    // Detached and cleaned up before the assertions: the backend is shared, and a fatal failure
    // would otherwise leave it attached to an engine that is about to go.
    backend.Detach();
    std::filesystem::remove(file);
    ASSERT_EQ(plain.rgba.size(), shown.rgba.size());
    ASSERT_FALSE(plain.rgba.empty());
    int changed = 0;
    // Steps by whole pixels and looks at red and blue only, so a changed pixel counts once.
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4)
        if (plain.rgba[i] != shown.rgba[i] || plain.rgba[i + 2] != shown.rgba[i + 2]) ++changed;
    EXPECT_GT(changed, 500) << "the window shows";
    EXPECT_TRUE(ui.HasButton("Close"));
}

TEST_F(SceneRendererTest, ScreenshotAtTheEndOfAFrame) {
    const auto file = std::filesystem::temp_directory_path() / "kd_gl_screenshot_test.png";
    // Removes any file from an earlier run, so that loading it below proves this run wrote it.
    std::filesystem::remove(file);
    backend.Attach(engine);
    backend.RequestScreenshot(file);
    engine.Step();
    backend.Detach();
    ASSERT_TRUE(backend.ScreenshotResult().has_value());
    EXPECT_EQ(*backend.ScreenshotResult(), "");
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    // Fatal because the pixels are read through this pointer below.
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, engine::Screen::Width());
    EXPECT_EQ(h, engine::Screen::Height());
    const glm::vec2 boxPoint = Screen({0.0f, 0.75f, -0.75f});
    // The file's rows start at the top, so the screen's y is turned round as in Picture::At, then
    // multiplied by four bytes per pixel.
    const stbi_uc* p = pixels + (static_cast<std::size_t>(h - 1 - static_cast<int>(boxPoint.y)) * w +
                                 static_cast<int>(boxPoint.x)) *
                                    4;
    EXPECT_TRUE(Near(glm::vec3(p[0], p[1], p[2]) / 255.0f, {0.9f, 0.1f, 0.1f}));
    EXPECT_EQ(p[3], 255);
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

}  // namespace
