/*
 * Checks how cameras map between world, viewport and screen, and which camera counts as the main
 * one or draws first. World points go through the conversions and back, and the same points go
 * through the projection and view matrices, so the two paths must agree. Viewport coordinates run
 * from 0 to 1 inside the camera's own rectangle, while screen coordinates are pixels of the whole
 * screen; both carry the distance ahead of the camera in z. The resolution is static state, so the
 * fixture sets it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using engine::Camera;

// The tolerance is absolute and applies to each component. Near x = 4350, where one case puts its
// camera, neighbouring floats lie about 0.0005 apart, so a much tighter default would fail on
// rounding alone.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetResolution(1280, 720); }
    void TearDown() override { engine::Screen::Reset(); }

    // Angles are in degrees. Cameras stay alive until the test ends or destroys them, so those
    // made in a loop pile up in the engine.
    Camera& Make(const std::string& name, glm::vec3 position = {}, glm::vec3 euler = {}) {
        auto& object = engine::CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    engine::Engine engine;
};

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    struct Case {
        const char* what;
        bool orthographic;
        engine::Rect rect;
        glm::vec3 position, euler;
    };
    const Case cases[] = {
        {"perspective, whole screen", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"perspective, chase view", false, {0.5f, 0.25f, 0.5f, 0.5f}, {6.5f, 3.3f, 5}, {12, 90, 0}},
        {"orthographic, interface", true, {0.1f, 0, 0.8f, 1}, {4350, 0, -10}, {0, 0, 0}},
        {"orthographic, turned", true, {0, 0.5f, 1, 0.5f}, {1, 2, 3}, {30, -45, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera& camera = Make(c.what, c.position, c.euler);
        camera.SetOrthographic(c.orthographic);
        camera.SetViewportRect(c.rect);
        for (const glm::vec3& local : {glm::vec3(0, 0, 10), glm::vec3(-2, 1.5f, 7), glm::vec3(3, -2, 40)}) {
            // Built from camera space, so the expected depth is known in advance: it is local.z,
            // whatever the position and turn.
            const glm::vec3 world = c.position + camera.GetTransform().Rotation() * local;
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            ExpectNear(camera.ScreenToWorldPoint(screen), world);
            const glm::vec3 viewport = camera.WorldToViewportPoint(world);
            ExpectNear(camera.ViewportToScreenPoint(viewport), screen);
            // The backend's matrices put the point where the conversions do.
            const glm::vec4 clip =
                camera.ProjectionMatrix() * camera.WorldToCameraMatrix() * glm::vec4(world, 1);
            // Clip space runs from -1 to 1 after the divide by w and the viewport from 0 to 1,
            // hence the times 2 minus 1. An x of 0.75 in the viewport is 0.5 in clip space.
            EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-4f);

            const engine::Ray ray = camera.ScreenPointToRay(screen);
            // Rays start on the near plane, not at the camera's position.
            EXPECT_NEAR(camera.GetTransform().InverseTransformPoint(ray.origin).z, camera.NearClipPlane(),
                        1e-3f);
            // The dot product gives the distance along the ray to the point closest to world,
            // which holds only for a direction of unit length.
            const glm::vec3 toWorld = world - ray.origin;
            ExpectNear(ray.GetPoint(glm::dot(toWorld, ray.direction)), world);  // the ray passes the point
        }
        // The middle of the viewport rectangle is straight ahead.
        const engine::Rect px = camera.PixelRect();
        // For the chase view the rectangle is 640 by 360 pixels from (640, 180), so its middle is
        // (960, 360) and not the middle of the screen.
        const glm::vec3 middle(px.x + px.width / 2, px.y + px.height / 2, 5);
        ExpectNear(camera.ScreenToWorldPoint(middle), c.position + camera.GetTransform().Forward() * 5.0f);
    }
}

TEST_F(CameraTest, ViewportEdgesFollowFieldOfViewAndSize) {
    Camera& perspective = Make("p");
    perspective.SetFieldOfView(90);
    // Half height = distance at 90 degrees; 16:9 makes the half width 16/9 of it.
    ExpectNear(perspective.WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10});
    ExpectNear(perspective.WorldToViewportPoint({-160.0f / 9, 0, 10}), {0, 0.5f, 10});

    Camera& ortho = Make("o");
    ortho.SetOrthographic(true);
    // The size is half the visible height in world units. The half width follows the camera's own
    // pixels, not the screen's: 5 * 640 / 720, about 4.44.
    ortho.SetOrthographicSize(5);
    ortho.SetViewportRect({0, 0, 0.5f, 1});  // 640 x 720
    ExpectNear(ortho.WorldToViewportPoint({5.0f * 640 / 720, -5, 3}), {1, 0, 3});
    ExpectNear(ortho.ScreenToWorldPoint({0, 0, 0}), {-5.0f * 640 / 720, -5, 0});  // bottom left corner

    // A race camera faces +x; the road's right side (smaller z) shows on the right.
    Camera& race = Make("race", {0, 2, 0}, {0, 90, 0});
    EXPECT_GT(race.WorldToViewportPoint({20, 2, -3}).x, 0.5f);
    EXPECT_NEAR(race.WorldToViewportPoint({20, 2, 0}).z, 20, 1e-4f);
}

TEST_F(CameraTest, ViewportRectangleStaysOnTheScreen) {
    Camera& camera = Make("c");
    // Cut to the screen rather than shifted: x runs from -0.25 to 0.75 and keeps 0 to 0.75, y runs
    // from 0.5 to 1.25 and keeps 0.5 to 1.
    camera.SetViewportRect({-0.25f, 0.5f, 1.0f, 0.75f});
    EXPECT_EQ(camera.ViewportRect(), (engine::Rect{0, 0.5f, 0.75f, 0.5f}));
    EXPECT_EQ(camera.PixelRect(), (engine::Rect{0, 360, 960, 360}));
    engine::Screen::SetResolution(0, 0);  // a minimised window keeps the last size
    EXPECT_EQ(engine::Screen::Width(), 1280);
}

TEST_F(CameraTest, MainCameraAndDrawOrder) {
    Camera& interface = Make("interface");
    interface.SetDepth(1);
    Camera& hidden = Make("hidden");
    hidden.GetObject().SetTag("MainCamera");
    hidden.SetEnabled(false);
    Camera& race = Make("race");
    race.GetObject().SetTag("MainCamera");
    race.SetDepth(-1);
    Camera& garage = Make("garage");
    garage.SetDepth(1);
    EXPECT_EQ(Camera::Main(), &race);
    EXPECT_EQ(Camera::All(), (std::vector<Camera*>{&interface, &race, &garage}));
    // Lower depth draws first; interface and garage share depth 1 and keep their creation order.
    EXPECT_EQ(Camera::InDrawOrder(), (std::vector<Camera*>{&race, &interface, &garage}));
    hidden.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &hidden) << "back in its creation place";
    // With race inactive and hidden destroyed, interface and garage are still there but carry no
    // MainCamera tag, so neither may stand in as the main camera.
    race.GetObject().SetActive(false);
    engine::Destroy(&hidden.GetObject());
    engine.Step();
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
