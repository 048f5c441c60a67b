#pragma once
// A headless player: before every frame it reads the road as a player reads it (lanes, the traffic ahead and
// how soon it is reached) and answers only through the device: the phone's tilt, or fingers on the on-screen
// turn buttons or the swipe pad, and the brake button. It keeps to a lane that stays clear, changes lanes
// before it closes in on a car, brakes when every way ahead closes, and passes cars in the next lane close
// enough for a near miss.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Bounds.h"

class GameController;
class PlayerCarControl;

class RaceBot {
public:
    // steering: the stored control type (0 tilt, 1 buttons, 2 swipe). A straight driver never steers.
    // Make it after the engine and before the race scene loads: the tilt reader looks for the phone's
    // sensors when the race creates it.
    RaceBot(int steering, bool straight);

    // With true the driver keeps to the oncoming lanes (two-way traffic) instead of leaving them alone:
    // wrong-way driving and near misses of oncoming cars.
    void DriveOnOncomingSide(bool oncoming) { oncomingSide_ = oncoming; }

    // Reads the race after the last frame and queues the input of the coming one. It picks its steering on
    // the control-choice pane and does what the lesson asks while the lesson runs.
    void Drive();
    // A finger's tap on a control of the interface (down now, up next frame); false when it is not on screen.
    bool Tap(const engine::Object& control);
    // The phone's back key.
    void PressBack();

private:
    struct Lane {
        float center = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
        bool oncoming = false;
        // Seconds until the car reaches the nearest traffic in the lane (0: beside it now).
        float clearSeconds = 0.0f;
    };

    // A traffic car as the lanes are read: the corners of where it is (with the lane it moves into) and its
    // speed along x.
    struct Traffic {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        float speed = 0.0f;
    };

    void ReadLanes(const GameController& race, const PlayerCarControl& car);
    // The lane whose centre is nearest the car.
    int LaneAt(const PlayerCarControl& car) const;
    int ChooseLane(const PlayerCarControl& car) const;
    // The z to hold while passing a car in the next lane close enough for a near miss; none when no car
    // is there to pass or the lane ahead is not clear enough to look aside.
    std::optional<float> NearMissLine(const PlayerCarControl& car, int lane) const;
    float SteeringFor(const PlayerCarControl& car, float targetZ) const;

    void Tilt(float turn);
    void PressTurnButtons(float turn, float current);
    void Swipe(float turn);
    void Brake(bool want);
    void Throttle(bool want);
    void FollowLesson();
    void ReleaseAll();
    // Pixels of a point of the interface, through the multi-touch camera; none without one.
    static std::optional<glm::vec2> ScreenPixel(const glm::vec3& world);

    engine::ScriptedInput input_;
    // The phone's tilt as last set: a hand that holds still sets nothing new.
    glm::vec3 tilt_{0.0f, -1.0f, 0.0f};
    int steering_;
    bool straight_;
    std::vector<Lane> lanes_;
    // The traffic of the last reading, kept so its storage serves the next.
    std::vector<Traffic> traffic_;
    int targetLane_ = -1;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool swipeDown_ = false;
    bool brakeHeld_ = false;
    bool throttleHeld_ = false;
    float swipeStartX_ = 0.0f;
    bool oncomingSide_ = false;
    // The lesson step being answered and for how many frames.
    int lessonStep_ = -1;
    int lessonFrames_ = 0;
    int tapFramesLeft_ = 0;
};
