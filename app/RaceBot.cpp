/*
 * Plays a race through simulated touches and tilt, as a player would, without setting the car's
 * state directly. On each Drive call it deals with the controls chooser, then a running lesson,
 * then the road. For the road it measures how long each lane stays clear, picks a lane, turns the
 * target line into a steering value from -1 to 1, and passes that to the chosen control. Held
 * fingers, the target lane and the lesson step are remembered between calls, so input is sent
 * mostly on changes. The road runs along x; z is the sideways axis, larger to the left.
 */
#include "app/RaceBot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/frame/Global.h"
#include "game/race/CarController.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TrafficCar.h"
#include "game/race/TutorialController.h"
#include "game/race/input/MultiTouchManager.h"
#include "game/race/input/SwipeController.h"
#include "game/race/input/TurnButton.h"

namespace {

// How far ahead in time the road is read, and how soon a car ahead makes the lane worth leaving.
constexpr float kHorizonSeconds = 6.0f;
constexpr float kLeaveLaneSeconds = 2.2f;
// Each lane crossed on the way to another costs this much of its clear time.
constexpr float kSecondsPerLaneCrossed = 0.5f;
// Room kept in front of a car when working out when it is reached (world units).
constexpr float kFrontRoom = 1.5f;
// Sideways room kept to a car in the next lane while passing it: under the near-miss distance of 1.33.
constexpr float kNearMissGap = 0.75f;
// Below this speed the bot aims at the lane's centre and looks for no near miss.
constexpr float kNearMissSpeedKmh = 100.0f;
// Sideways speed per unit of distance to the target line.
constexpr float kSteeringGain = 2.5f;
// The tilt reading that steers fully.
constexpr float kTiltForFullSteering = 0.45f;
// Steering changes smaller than this are left to the buttons' release.
constexpr float kButtonDeadBand = 0.03f;

// Brake when the lane ahead closes within this many seconds, let go once it is this clear again.
constexpr float kBrakeSeconds = 0.9f;
constexpr float kReleaseBrakeSeconds = 1.5f;

// Each control has a finger of its own, so several can be held at once and lifting one leaves the
// others down.
enum Finger : int {
    kLeftFinger = 1,
    kRightFinger = 2,
    kSwipeFinger = 3,
    kBrakeFinger = 4,
    kThrottleFinger = 5,
    kTapFinger = 6
};
// Counted in calls of Tap: after a press the next four calls only count down, and the fifth can
// press again.
constexpr int kTapFrames = 4;
// A lesson press that has not moved the lesson on in this many frames is lifted and pressed again.
constexpr int kLessonRetryFrames = 10;

engine::Bounds BoundsOf(const CarController& car) {
    if (const engine::BoxCollider* collider = car.carCollider.Get()) return collider->WorldBounds();
    return {car.GetTransform().Position(), glm::vec3(2.0f, 0.75f, 1.0f)};
}

// Where a traffic car is, and, while it changes lanes, the lane it is moving into as well.
engine::Bounds ReachOf(const TrafficCar& car) {
    // A changing car blocks both lanes: one covering z 3 to 5 and heading for a centre of 8 is
    // treated as covering 3 to 9.
    engine::Bounds bounds = BoundsOf(car);
    if (!car.IsChangingTrack()) return bounds;
    const float low = std::min(bounds.Min().z, car.newPositionZ - bounds.extents.z);
    const float high = std::max(bounds.Max().z, car.newPositionZ + bounds.extents.z);
    return engine::Bounds::FromMinMax({bounds.Min().x, bounds.Min().y, low},
                                      {bounds.Max().x, bounds.Max().y, high});
}

// Speed is signed along the road, so subtracting it gives the closing speed in both directions: 20
// against an oncoming 15 closes at 20 - (-15) = 35.
float WorldSpeed(const CarController& car) {
    const float speed = Global::GetHostkitSpeed(car.currentSpeed);
    return car.backward ? -speed : speed;
}

const TurnButton* FindTurnButton(TurnButton::TurnSide side) {
    const GameInterface* display = GameInterface::instance;
    if (!display) return nullptr;
    return (side == TurnButton::left ? display->leftArrow : display->rightArrow).Get();
}

// The touch is aimed at the middle of the collider, which need not lie at the object's position;
// the position serves only when there is no collider.
glm::vec3 ControlCenter(const engine::Component& control) {
    if (const auto* collider = control.GetObject().GetComponent<engine::BoxCollider>())
        return collider->WorldBounds().center;
    return control.GetTransform().Position();
}

}  // namespace

RaceBot::RaceBot(int steering, bool straight) : steering_(steering), straight_(straight) {
    // A phone: both tilt sensors, held upright.
    input_.SetSensors(true, true);
    // Sends the starting tilt so that the input and tilt_ agree, because Tilt later sends only
    // what differs from tilt_.
    input_.SetTilt(tilt_);
}

void RaceBot::Drive() {
    const GameController* race = GameController::instance;
    if (!race || !race->playerObj || race->starting) return;
    const GameInterface* display = GameInterface::instance;
    if (display && display->paneControllsSelect && display->paneControllsSelect->ActiveInHierarchy()) {
        // The order follows the steering numbers of the switch below: 0 tilt, 1 buttons, 2 swipe.
        // Drive returns while the pane is open, so a tap that was not possible is tried again on
        // the next call.
        static const char* const kChoices[] = {"SelectTilt", "SelectButtons", "SelectSwipe"};
        if (engine::Transform* choice =
                display->paneControllsSelect->GetTransform().Find(kChoices[std::clamp(steering_, 0, 2)]))
            Tap(choice->GetObject());
        return;
    }
    const TutorialController* lesson = display ? display->tutorialController.Get() : nullptr;
    if (lesson && lesson->Running()) {
        FollowLesson();
        return;
    }
    // A step of -1 means no lesson. The first call after a lesson lifts whatever its last step
    // still held, so that no press carries over into the race.
    if (lessonStep_ >= 0) {
        ReleaseAll();
        lessonStep_ = -1;
    }
    if (race->gameOver) return;
    const PlayerCarControl& car = *race->playerObj;
    float turn = 0.0f;
    if (!straight_) {
        ReadLanes(*race, car);
        // ChooseLane and LaneAt index into lanes_, so the road cannot be judged without at least
        // one lane.
        if (lanes_.empty()) return;
        targetLane_ = ChooseLane(car);
        const Lane& target = lanes_[static_cast<std::size_t>(targetLane_)];
        float targetZ = target.center;
        if (auto passing = NearMissLine(car, targetLane_)) targetZ = *passing;
        turn = SteeringFor(car, targetZ);
        // During a lane change the car is still in its old lane, so the nearer danger of the two
        // counts. With 4 seconds clear in the target and 0.8 in the current lane, the bot brakes.
        const float ahead =
            std::min(target.clearSeconds, lanes_[static_cast<std::size_t>(LaneAt(car))].clearSeconds);
        // Two limits keep the brake from flickering: at 1.2 seconds clear, a held brake stays held
        // and a released one stays released.
        Brake(brakeHeld_ ? ahead < kReleaseBrakeSeconds : ahead < kBrakeSeconds);
    }
    switch (steering_) {
        case 1:
            PressTurnButtons(turn, car.turnValue);
            break;
        case 2:
            Swipe(turn);
            break;
        default:
            Tilt(turn);
            break;
    }
}

// Rebuilds lanes_ from the race's tracks. A lane's clearSeconds is the time until the first car in
// it is reached, from 0 to kHorizonSeconds.
void RaceBot::ReadLanes(const GameController& race, const PlayerCarControl& car) {
    lanes_.clear();
    const engine::Bounds own = BoundsOf(car);
    const float halfWidth = own.extents.z;
    const float speed = WorldSpeed(car);
    const float ownMin = own.Min().x;
    const float ownMax = own.Max().x;
    // Each car ahead is read once, then held against every lane; the ones left behind concern no lane.
    traffic_.clear();
    for (const TrafficCar* other : TrafficCar::OnRoad()) {
        if (other->GetObject().IsDestroying()) continue;
        const engine::Bounds reach = ReachOf(*other);
        // A car counts until it is more than half a unit behind the player's rear, so one just
        // passed still blocks its lane.
        if (reach.Max().x < ownMin - 0.5f) continue;
        traffic_.push_back({reach.Min(), reach.Max(), WorldSpeed(*other)});
    }
    for (const GameController::Track& track : race.tracks) {
        Lane lane;
        lane.left = track.GetLeft();
        lane.right = track.GetRight();
        lane.center = track.GetCenter();
        lane.oncoming = track.backward;
        lane.clearSeconds = kHorizonSeconds;
        // The strip tested is the width the player's car would cover when centred in the lane,
        // plus 0.2 on each side, and not the lane's own edges.
        const float laneLow = lane.center - halfWidth - 0.2f;
        const float laneHigh = lane.center + halfWidth + 0.2f;
        for (const Traffic& other : traffic_) {
            const bool inLane = other.max.z > laneLow && other.min.z < laneHigh;
            if (!inLane) continue;
            const float gap = other.min.x - ownMax;
            // A car that overlaps the player lengthwise has no gap and leaves 0 seconds, which
            // marks its lane as blocked.
            float seconds = 0.0f;
            if (gap > 0.0f) {
                const float closing = speed - other.speed;
                // With a gap of 21.5 at speed 30 behind a car at 20, this gives (21.5 - 1.5) / 10
                // = 2 seconds, short enough to leave the lane. A car that is not being caught up
                // counts as clear, which also avoids dividing by almost nothing.
                seconds = closing > 0.1f ? std::max(0.0f, gap - kFrontRoom) / closing : kHorizonSeconds;
            }
            lane.clearSeconds = std::min(lane.clearSeconds, seconds);
        }
        lanes_.push_back(lane);
    }
}

// Picks the lane whose centre is nearest; on a tie the lower index stays.
int RaceBot::LaneAt(const PlayerCarControl& car) const {
    const float z = car.GetTransform().Position().z;
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(lanes_.size()); ++i)
        if (std::abs(lanes_[static_cast<std::size_t>(i)].center - z) <
            std::abs(lanes_[static_cast<std::size_t>(nearest)].center - z))
            nearest = i;
    return nearest;
}

// Keeps the earlier target while it is good enough, and otherwise scores the lanes on the driver's
// side by clear time less the cost of getting there. It returns an index into lanes_.
int RaceBot::ChooseLane(const PlayerCarControl& car) const {
    const int count = static_cast<int>(lanes_.size());
    const int current = LaneAt(car);
    int target = targetLane_ >= 0 && targetLane_ < count ? targetLane_ : current;
    // Oncoming lanes are left alone (any touch there is a crash), unless the driver keeps to them.
    const auto offSide = [this](int lane) {
        return lanes_[static_cast<std::size_t>(lane)].oncoming != oncomingSide_;
    };
    if (offSide(target)) target = current;
    // Staying put at 2.2 seconds or more stops the bot from swerving for small gains, even when
    // another lane is clearer.
    if (lanes_[static_cast<std::size_t>(target)].clearSeconds >= kLeaveLaneSeconds && !offSide(target))
        return target;

    int best = target;
    // The kept target pays no crossing cost here, and a rival must score strictly higher, so ties
    // change nothing.
    float bestScore = lanes_[static_cast<std::size_t>(target)].clearSeconds;
    for (int j = 0; j < count; ++j) {
        if (offSide(j) || j == target) continue;
        float score = std::numeric_limits<float>::max();
        const int step = j > current ? 1 : -1;
        // A lane is only as good as the worst one on the way to it. From lane 0, with lane 1 clear
        // for 3 seconds and lane 2 for 6, lane 2 scores 3 - 1 = 2 and lane 1 scores 3 - 0.5 = 2.5,
        // so lane 1 wins.
        for (int k = current + step; k != j + step; k += step)
            score = std::min(score, lanes_[static_cast<std::size_t>(k)].clearSeconds);
        // For the current lane the loop above runs no steps and leaves the maximum value, so its
        // own clear time has to be set here.
        if (j == current) score = lanes_[static_cast<std::size_t>(j)].clearSeconds;
        score -= kSecondsPerLaneCrossed * static_cast<float>(std::abs(j - current));
        if (score > bestScore) {
            bestScore = score;
            best = j;
        }
    }
    return best;
}

// Finds a line inside the chosen lane that passes close to the nearest car in a neighbouring lane,
// or nothing when the lane centre should be used.
std::optional<float> RaceBot::NearMissLine(const PlayerCarControl& car, int laneIndex) const {
    const Lane& lane = lanes_[static_cast<std::size_t>(laneIndex)];
    if (car.currentSpeed < kNearMissSpeedKmh || lane.clearSeconds < kLeaveLaneSeconds) return std::nullopt;
    const engine::Bounds own = BoundsOf(car);
    const float speed = WorldSpeed(car);
    const CarController* nearest = nullptr;
    // Looks ahead as far as the car travels in 1.2 seconds: 30 units at speed 25.
    float nearestGap = speed * 1.2f;
    for (const TrafficCar* other : TrafficCar::OnRoad()) {
        // A car that is changing lanes will not hold its sideways position, so no line is planned
        // against it.
        if (other->IsChangingTrack() || other->GetObject().IsDestroying()) continue;
        const engine::Bounds bounds = BoundsOf(*other);
        const float z = bounds.center.z;
        // Only a car wholly in the next lane on either side: one in ours is the lane choice's business.
        const bool beside = (z > lane.left && bounds.Min().z > lane.left - 0.1f) ||
                            (z < lane.right && bounds.Max().z < lane.right + 0.1f);
        // The other car's centre may lie at most one lane width beyond the edge: for a lane from 0
        // to 4, between -4 and 8.
        const bool nextLane =
            z < lane.left + (lane.left - lane.right) && z > lane.right - (lane.left - lane.right);
        // The gap turns negative beside the other car, so that car stays the nearest until it is
        // wholly behind.
        const float gap = bounds.Min().x - own.Max().x;
        if (!beside || !nextLane || bounds.Max().x < own.Min().x || gap > nearestGap) continue;
        nearest = other;
        nearestGap = gap;
    }
    if (!nearest) return std::nullopt;
    const engine::Bounds bounds = BoundsOf(*nearest);
    const float halfWidth = own.extents.z;
    // Places the player's side kNearMissGap away from the other car. If that car begins at z 4.4
    // and the half width is 0.9, the line is 4.4 - 0.9 - 0.75 = 2.75.
    const float z = bounds.center.z > lane.center ? bounds.Min().z - halfWidth - kNearMissGap
                                                  : bounds.Max().z + halfWidth + kNearMissGap;
    // Keeps the car's centre between the lane's edges when the neighbour is far over; right is the
    // smaller z, so it is the lower limit.
    return std::clamp(z, lane.right, lane.left);
}

float RaceBot::SteeringFor(const PlayerCarControl& car, float targetZ) const {
    const float speed = Global::GetHostkitSpeed(car.currentSpeed);
    // The divisions below need a real speed and turn rate; at a near standstill the steering stays
    // neutral.
    if (speed < 1.0f || car.turnSpeed <= 0.0f) return 0.0f;
    // Caps the sideways speed at what 80 percent of the full turn angle gives.
    const float maxSideways = speed * std::sin(glm::radians(car.turnSpeed * 0.8f));
    const float sideways =
        std::clamp(kSteeringGain * (targetZ - car.GetTransform().Position().z), -maxSideways, maxSideways);
    // The car heads turnValue x turnSpeed degrees off the road toward smaller z.
    const float degrees = glm::degrees(std::asin(std::clamp(-sideways / speed, -1.0f, 1.0f)));
    // With the target 1 unit to the left, speed 25 and turnSpeed 10, the sideways speed is 2.5,
    // the angle about -5.7 degrees and the result about -0.57. Positive values steer right.
    return std::clamp(degrees / car.turnSpeed, -1.0f, 1.0f);
}

void RaceBot::Tilt(float turn) {
    const float x = std::clamp(turn, -1.0f, 1.0f) * kTiltForFullSteering;
    // The second part is worked out so that the reading keeps length 1: full steering gives x 0.45
    // and y about -0.89.
    const glm::vec3 tilt(x, -std::sqrt(1.0f - x * x), 0.0f);
    if (std::memcmp(&tilt, &tilt_, sizeof tilt) == 0) return;
    tilt_ = tilt;
    input_.SetTilt(tilt);
}

// Buttons are either down or up, so the bot holds one until the car's own value comes near the
// wanted one. With turn 0.30 and current 0.20, right is held until current reaches 0.27.
void RaceBot::PressTurnButtons(float turn, float current) {
    const bool wantRight = turn > current + kButtonDeadBand;
    const bool wantLeft = turn < current - kButtonDeadBand;
    auto hold = [this](bool want, bool& held, int finger, TurnButton::TurnSide side) {
        if (want == held) return;
        if (!want) {
            input_.TouchUp(finger);
            held = false;
            return;
        }
        const TurnButton* button = FindTurnButton(side);
        // Without a button or a pixel the held flag stays false, so the next call tries the press
        // again.
        if (!button) return;
        if (auto pixel = ScreenPixel(ControlCenter(*button))) {
            input_.TouchDown(finger, *pixel);
            held = true;
        }
    };
    hold(wantLeft, leftHeld_, kLeftFinger, TurnButton::left);
    hold(wantRight, rightHeld_, kRightFinger, TurnButton::right);
}

void RaceBot::Swipe(float turn) {
    const SwipeController* pad = GameInterface::instance ? GameInterface::instance->swipe.Get() : nullptr;
    if (!pad || pad->maxDistance <= 0.0f) return;
    const glm::vec3 center = ControlCenter(*pad);
    // The first call only puts the finger down in the middle of the pad; steering starts with the
    // next call, measured from that point.
    if (!swipeDown_) {
        if (auto pixel = ScreenPixel(center)) {
            input_.TouchDown(kSwipeFinger, *pixel);
            swipeDown_ = true;
            swipeStartX_ = center.x;
        }
        return;
    }
    // Full steering is maxDistance away from the start: a turn of 0.5 on a pad with maxDistance 2
    // puts the finger 1 unit to the right.
    const glm::vec3 target(swipeStartX_ + std::clamp(turn, -1.0f, 1.0f) * pad->maxDistance, center.y,
                           center.z);
    if (auto pixel = ScreenPixel(target)) input_.TouchMove(kSwipeFinger, *pixel);
}

// Acts only on a change. The flag follows the touch actually sent, so a press that found no button
// is repeated on the next call.
void RaceBot::Brake(bool want) {
    if (want == brakeHeld_) return;
    if (!want) {
        input_.TouchUp(kBrakeFinger);
        brakeHeld_ = false;
        return;
    }
    const GameInterface* display = GameInterface::instance;
    const GameBoolButton* brake = display ? display->brakeButton.Get() : nullptr;
    // The big brake button stands in when the normal one is absent or hidden.
    if (!brake || !brake->GetObject().ActiveInHierarchy())
        brake = display ? display->bigBrakeButton.Get() : nullptr;
    if (!brake || !brake->GetObject().ActiveInHierarchy()) return;
    if (auto pixel = ScreenPixel(ControlCenter(*brake))) {
        input_.TouchDown(kBrakeFinger, *pixel);
        brakeHeld_ = true;
    }
}

// Gives nothing until the touch manager and its camera exist; callers then send no touch and keep
// their state.
std::optional<glm::vec2> RaceBot::ScreenPixel(const glm::vec3& world) {
    const MultiTouchManager* touch = MultiTouchManager::instance;
    if (!touch || !touch->interfaceCamera) return std::nullopt;
    const glm::vec3 screen = touch->interfaceCamera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

// True only on the call that sends the touch; a hidden control or a missing pixel gives false
// without starting the countdown.
bool RaceBot::Tap(const engine::Object& control) {
    // A tap takes two frames and the button answers on the frame after: one at a time.
    if (tapFramesLeft_ > 0) {
        --tapFramesLeft_;
        return false;
    }
    if (!control.ActiveInHierarchy()) return false;
    const engine::BoxCollider* collider = control.GetComponent<engine::BoxCollider>();
    const glm::vec3 center = collider ? collider->WorldBounds().center : control.GetTransform().Position();
    const auto pixel = ScreenPixel(center);
    if (!pixel) return false;
    input_.TouchDown(kTapFinger, *pixel);
    input_.TouchUp(kTapFinger, 1);
    tapFramesLeft_ = kTapFrames;
    return true;
}

// Used for lessons: the road part of Drive works the brake but does not hold the throttle.
void RaceBot::Throttle(bool want) {
    if (want == throttleHeld_) return;
    if (!want) {
        input_.TouchUp(kThrottleFinger);
        throttleHeld_ = false;
        return;
    }
    const GameInterface* display = GameInterface::instance;
    const GameBoolButton* throttle = display ? display->throttleButton.Get() : nullptr;
    if (!throttle || !throttle->GetObject().ActiveInHierarchy()) return;
    if (auto pixel = ScreenPixel(ControlCenter(*throttle))) {
        input_.TouchDown(kThrottleFinger, *pixel);
        throttleHeld_ = true;
    }
}

// Brings all the driving controls back to rest. The helpers ignore what is not held, so repeated
// calls do no harm.
void RaceBot::ReleaseAll() {
    Brake(false);
    Throttle(false);
    // With both values at 0 neither button is wanted, so whichever is held gets lifted.
    PressTurnButtons(0.0f, 0.0f);
    if (swipeDown_) {
        input_.TouchUp(kSwipeFinger);
        swipeDown_ = false;
    }
    Tilt(0.0f);
}

// Holds the control that the current lesson step asks for. Drive has already tested the display
// and the lesson, which are used here without another test.
void RaceBot::FollowLesson() {
    using Step = TutorialController::Step;
    const TutorialController& lesson = *GameInterface::instance->tutorialController;
    const Step step = lesson.CurrentStep();
    // A new step starts with no control held and a fresh count, so the last step's press cannot
    // answer it.
    if (static_cast<int>(step) != lessonStep_) {
        ReleaseAll();
        lessonStep_ = static_cast<int>(step);
        lessonFrames_ = 0;
    }
    // A control answers only once the lesson has shown its step and switched it on.
    if (lesson.tutorialMode != TutorialController::TutorialMode::wait) return;
    // Ten waiting calls press the control, the eleventh lifts everything, and the twelfth starts a
    // new press.
    if (++lessonFrames_ > kLessonRetryFrames) {
        ReleaseAll();
        lessonFrames_ = 0;
        return;
    }
    switch (step) {
        case Step::throttle:
            Throttle(true);
            break;
        case Step::brake:
        case Step::bigBrake:
            Brake(true);
            break;
        case Step::tilt:
            Tilt(1.0f);
            break;
        case Step::leftArrow:
            PressTurnButtons(-1.0f, 0.0f);
            break;
        case Step::rightArrow:
            PressTurnButtons(1.0f, 0.0f);
            break;
        case Step::swipe:
            // This needs at least two calls: one to put the finger down and the next to move it
            // fully to the right.
            Swipe(1.0f);
            break;
        case Step::done:
            break;
    }
}

// Sends only the key; held touches and the lesson state stay as they are.
void RaceBot::PressBack() {
    input_.PressKey(engine::KeyCode::Escape);
}
