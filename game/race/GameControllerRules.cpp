// The per-frame rules of a running race: the traffic limit, the score for speed, for staying above 100 km/h
// and for driving against the traffic, the clock of the timed modes, the lost-race overlay and the distance.
#include <cmath>

#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/StageController.h"

namespace {

// Traffic-limit band of a speed: 0 above 200 km/h down to 6 at 75 km/h or less.
int SpeedBand(float speedKmh) {
    constexpr float kBandFloors[] = {200.0f, 175.0f, 150.0f, 125.0f, 100.0f, 75.0f};
    int band = 0;
    for (float floor : kBandFloors) {
        if (speedKmh > floor) return band;
        ++band;
    }
    return band;
}

bool IsTimed(Global::PlayModeType mode) {
    return Global::isStoryMode || mode == Global::time_challenge || mode == Global::daily_race;
}

}  // namespace

void GameController::RunRaceRules(float t) {
    const PlayerCarControl& car = *playerObj;
    const float v = car.currentSpeed;
    const glm::vec3 position = car.GetTransform().Position();
    const Global::PlayModeType mode = Global::playModeType;

    if (mode != Global::two_line)
        if (const TSVManager* tables = TSVManager::instance.Get())
            trafficCarLimit = tables->GetCarToSpawnCount(SpeedBand(v));

    // The car keeps its last speed once the race is over: nothing more is earned.
    if (!gameOver) {
        ScoreSpeed(v, t);
        if (oppositeDirectionAvailable) ScoreWrongWay(v, position.z, t);
    }

    if (IsTimed(mode)) {
        gameTime -= t;
        if (gameTime < 0.0f && !gameOver) FinishGame();
    }

    if (gameOver || (instance && instance->gameOver)) {
        ShowLostRace();
        return;
    }

    distanceTravelled = prevDistanceTravelled + std::nearbyint((position.x - startPlayerCarPosition) / 1.33f);
    if (Global::isStoryMode) StageController::Current().OnDistanceTravelled(distanceTravelled);
}

void GameController::ScoreSpeed(float v, float t) {
    const float multiplier = PlayerCarControl::SpeedingScore;
    if (v > 60.0f)
        score += std::pow(v / static_cast<float>(SpeedScoreY), static_cast<float>(SpeedScoreZ)) *
                 static_cast<float>(SpeedScoreX) * multiplier * t;
    if (over100) {
        if (v > 100.0f) {
            over100TimeCurr += t;
            over100Time += t;
            score +=
                std::pow(v / static_cast<float>(SpeedingX), static_cast<float>(SpeedingE)) * multiplier * t;
        } else {
            over100TimeCurr = 0.0f;
            over100 = false;
        }
    } else if (v > 100.0f) {
        over100 = true;
    }
}

void GameController::ScoreWrongWay(float v, float z, float t) {
    if (oppositeDirection) {
        if (z > oppositeDirectionZ && v > 60.0f) {
            oppositeDirectionTimeCurr += t;
            oppositeDirectionTime += t;
            wrongWayDistance += t * v * 1.33f;
            score += std::pow(v, static_cast<float>(WrongWayR)) / static_cast<float>(WrongWayT) *
                     PlayerCarControl::WrongWayScore * t;
        } else {
            oppositeDirectionTimeCurr = 0.0f;
            oppositeDirection = false;
        }
    } else if (z > oppositeDirectionZ) {
        oppositeDirection = true;
    }
}

void GameController::ShowLostRace() {
    const Global::PlayModeType mode = Global::playModeType;
    if (mode == Global::time_challenge || mode == Global::daily_race) return;
    GameInterface* display = GameInterface::instance;
    if (display && display->brokenGlass) display->brokenGlass->SetActive(true);
}
