/*
 * Covers the race camera: where it sits in the chase and cockpit views, how it wobbles with speed,
 * what a crash does to it and how it comes to rest. StartOn stores the view, makes a car and
 * starts the camera on it, so the fixture's tests call it before they touch the camera. The noise
 * test needs no world and compares the wobble's samples with glm's directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/noise.hpp>

#include "WorldRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/race/CarCamera.h"
#include "game/race/Shake.h"
#include "game/race/ShakeCam.h"

namespace {

class CarCameraTest : public WorldRig {
protected:
    CarCameraTest() {
        engine::Object& object = engine::CreateObject("MainCamera");
        object.SetTag("MainCamera");
        animation = &object.AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>("Crash");
        // Turns z from 0 to 10 degrees within one second, under the clip name that the crash test
        // asks for.
        clip->SetCurve("", "euler.z", engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
        animation->AddClip(clip);
        camera = &object.AddComponent<CarCamera>();
        camera->_Animation = animation;
        camera->cameraRotationStarting = {12.0f, 90.0f, 0.0f};
        engine.Step();
    }

    // The player's car at (40, 0, -2) with a wobbling camera holder, and the camera on it in `cockpit` view.
    PlayerCarControl& StartOn(bool cockpit, float speedKmh = 100.0f) {
        // Has to be stored before the camera starts, because the view is chosen from it: 1 is the
        // cockpit, -1 the chase view.
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::camFPPorTPP, cockpit ? 1 : -1);
        PlayerCarControl& car = MakeCar({40.0f, 0.0f, -2.0f}, speedKmh);
        // Added before StartCamera, since the tests reach it later through camera->shakeCam, which
        // they do not set themselves.
        car.cameraHolder->AddComponent<ShakeCam>();
        camera->targetTrans = &car.GetObject();
        camera->StartCamera();
        engine.Step();
        return car;
    }

    glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }

    engine::Animation* animation = nullptr;
    CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, ChaseAndCockpitViewsPlaceTheCamera) {
    struct Case {
        bool cockpit;
        glm::vec3 offset;
        glm::vec3 localEuler;
    };
    for (const Case& c : {Case{false, {-7.48f, 3.3f, 0.0f}, {12.0f, 90.0f, 0.0f}},
                          Case{true, {0.02f, 1.44f, 0.42f}, {10.65f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.cockpit ? "cockpit" : "chase");
        PlayerCarControl& car = StartOn(c.cockpit);
        const engine::Transform* parent = camera->GetTransform().Parent();
        // Only the cockpit camera hangs on the car's holder; the chase camera is a child of the
        // race controller, so it does not inherit the car's rotation.
        EXPECT_EQ(parent, c.cockpit ? &car.cameraHolder->GetTransform() : &race->GetTransform());
        const glm::vec3 expected = car.GetTransform().Position() + c.offset;
        EXPECT_NEAR(CameraAt().x, expected.x, 1e-4f);
        EXPECT_NEAR(CameraAt().y, expected.y, 1e-4f);
        EXPECT_NEAR(CameraAt().z, expected.z, 1e-4f);
        const glm::vec3 euler = camera->GetTransform().LocalEulerAngles();
        // std::remainder brings the difference into -180..180, so an angle read back as 359.9999
        // still matches an expected 0.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::remainder(euler[axis] - c.localEuler[axis], 360.0f), 0.0f, 1e-3f);
        // The old car goes before the next round, so the camera is always started with a single
        // car in the world.
        engine::Destroy(&car.GetObject());
        engine.Step();
    }
}

TEST_F(CarCameraTest, WobbleGrowsWithSpeed) {
    StartOn(false, kTopSpeedKmh * 0.5f);
    camera->Accelerate(0.0f);
    EXPECT_EQ(camera->shakeCam->rotationShakeRange, glm::vec3(2.5f));
    EXPECT_NEAR(camera->shakeCam->positionShakeRange.x, 0.075f, 1e-6f);
    EXPECT_EQ(camera->shakeCam->type, ShakeCam::NoiseType::Dual);
}

TEST_F(CarCameraTest, CrashPlaysTheClipOnlyInTheCockpit) {
    for (const bool cockpit : {false, true}) {
        SCOPED_TRACE(cockpit ? "cockpit" : "chase");
        PlayerCarControl& car = StartOn(cockpit);
        camera->Crash(true);
        EXPECT_EQ(animation->IsPlaying("Crash"), cockpit);
        // In the cockpit the clip moves the camera and CarCamera is switched off; in the chase
        // view it stays enabled and no clip plays.
        EXPECT_EQ(camera->Enabled(), !cockpit);
        EXPECT_EQ(camera->shakeCam->type, ShakeCam::NoiseType::None);
        // The landing sound is scheduled rather than played at once: it is pending right after the
        // crash and has run by the end of the 90 frames, 1.5 s later.
        EXPECT_TRUE(camera->IsInvoking("PlayCrashLandingSound"));
        engine.Run(90);
        EXPECT_FALSE(camera->IsInvoking("PlayCrashLandingSound"));
        camera->StopAnimation();
        engine::Destroy(&car.GetObject());
        engine.Step();
    }
}

TEST_F(CarCameraTest, RollsOnAfterAFinalCrashAndComesToRest) {
    StartOn(false);
    race->gameOver = true;
    camera->speed = 30.0f;
    const float startX = CameraAt().x;
    // 150 frames are 2.5 s, half a second more than the slowdown takes, so the speed can be
    // compared with exactly 0.
    engine.Run(150);
    EXPECT_EQ(camera->speed, 0.0f);
    // 30 km/h dying away evenly over 2 s: 15 km/h on average.
    EXPECT_NEAR(CameraAt().x - startX, Global::GetHostkitSpeed(15.0f) * 2.0f, 0.1f);
}

TEST_F(CarCameraTest, CrashShakeKeepsAUnitRotationAndIsReused) {
    StartOn(false);
    race->gameOver = true;
    // Without speed the roll after the final crash adds nothing to the movement, and what is left
    // comes from the shake.
    camera->speed = 0.0f;
    engine.Step();
    engine::Object& object = camera->GetObject();
    for (int crash = 0; crash < 2; ++crash) {
        SCOPED_TRACE(crash);
        // On hands back the component that is already there, so the second crash must still find
        // exactly one Shake on the object.
        Shake& shake = Shake::On(object);
        EXPECT_EQ(object.GetComponents<Shake>().size(), 1u);
        const glm::vec3 rest = camera->GetTransform().Position();
        const glm::quat restRotation = camera->GetTransform().Rotation();
        shake.StartShake(0.013f, 0.0f, 0.0f, false);
        ASSERT_TRUE(shake.shaking);
        EXPECT_FLOAT_EQ(shake.intensity, 0.013f);
        int frames = 0;
        // The limit of 200 frames ends the loop if the shake should never stop; about 52 are
        // expected.
        while (shake.shaking && frames < 200) {
            engine.Step();
            EXPECT_NEAR(glm::length(camera->GetTransform().Rotation()), 1.0f, 1e-5f);
            ++frames;
        }
        EXPECT_FALSE(shake.shaking);
        // 0.013 shrinking by 0.00025 a frame, give or take the rounding.
        EXPECT_NEAR(frames, 52, 1);
        EXPECT_NEAR(camera->GetTransform().Position().y, rest.y, 1e-5f);
        EXPECT_NEAR(camera->GetTransform().Position().z, rest.z, 1e-5f);
        // q and -q are the same rotation, hence the absolute value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), restRotation)), 1.0f, 1e-5f);
        // The intensity ends at 0.032, not at the 0.013 it was started with, so the second round
        // also proves that StartShake sets it anew.
        EXPECT_FLOAT_EQ(shake.intensity, 0.032f);
    }
}

// The shake runs its three noise rows side by side; each row must still be glm's noise to the bit, over long
// rides (large times), slow and fast speeds and both signs of the seed, whether a sample falls in the cell of
// the sample before (kept gradients) or in a new one.
TEST(ShakeCamNoiseTest, TracksAreGlmsNoise) {
    // Compares bytes, because == would take 0.0 and -0.0 for equal.
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const float speeds[] = {0.0f, 0.1f, 0.37f, 2.5f};
    const float seeds[] = {0.0f, 113.0f, -7.25f};
    std::vector<ShakeCam::NoiseTrack> tracks;
    // Four speeds times three seeds make 12 tracks, each with its own memory of the last sample.
    // Track 7 has speed 7 / 3 = 2, that is 0.37, and seed 7 % 3 = 1, that is 113.
    for (std::size_t i = 0; i < std::size(speeds) * std::size(seeds); ++i)
        tracks.emplace_back(seeds[i % std::size(seeds)]);
    for (int step = 0; step < 4000; ++step) {
        // The first 2000 steps are close together: at speed 0.1 a sample moves 0.0346 and mostly
        // stays in its cell. From step 2000 on the time jumps by 36 s a step, from 72000 s upward,
        // so moving samples land far from the last one.
        const float time =
            step < 2000 ? 0.0173f * static_cast<float>(step) : 36.0f * static_cast<float>(step);
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const float speed = speeds[i / std::size(seeds)];
            const float seed = seeds[i % std::size(seeds)];
            const glm::vec3 noise = tracks[i].At(time, speed);
            const float at = time * speed * 20.0f;
            ASSERT_TRUE(same(noise.x, glm::simplex(glm::vec2(at, seed)))) << time << " " << speed;
            ASSERT_TRUE(same(noise.y, glm::simplex(glm::vec2(at, seed + 31.7f)))) << time << " " << speed;
            ASSERT_TRUE(same(noise.z, glm::simplex(glm::vec2(at, seed + 67.3f)))) << time << " " << speed;
        }
    }
}

}  // namespace
