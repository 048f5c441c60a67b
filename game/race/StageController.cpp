/*
 * Turns a picked map pin into the stage being raced and steers the race by it. SelectStage goes
 * through OpenStage to UpdateStageFromTSV, which refills the single static Stage from the tables.
 * OnStartGame then loads distances, gates and bonuses into that record, so it has to run after the
 * stage is chosen and before OnDistanceTravelled, which places gates, adds time and ends the race.
 * Near misses and crashes arrive as separate calls that change mission progress and the race
 * clock.
 */
#include "game/race/StageController.h"

#include <cmath>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/stage/StageMenu.h"
#include "game/race/CarMath.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/StageDistance.h"
#include "game/race/StageMissions.h"
#include "game/race/StarsController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using MissionType = StageMission::MissionType;

// The extra-time level of the car the player races.
float ExtraTimeMod(const TSVManager& tables) {
    const CarsData* catalogue = CarsData::instance.Get();
    const int carID = platform::Prefs::Current().GetInt(Keys::car, 0);
    // Without a catalogue, or with a stored car index outside it, the factor is 1 and the stage
    // time stays as the table gives it.
    if (!catalogue || carID < 0 || carID >= static_cast<int>(catalogue->cars.size())) return 1.0f;
    const CarInfo info = CarInfo::Load(*catalogue->cars[static_cast<std::size_t>(carID)]);
    return tables.GetExtraTimeMod(carID, info.extraTime);
}

}  // namespace

StageController::Stage& StageController::Current() {
    static Stage current;
    return current;
}

void StageController::Stage::UpdateStageFromTSV() {
    const TSVManager* tables = TSVManager::instance.Get();
    // Set before the table check, so the id other screens read follows the chosen stage even when
    // no tables are loaded.
    s_currentStageID = StageID;
    if (!tables) return;
    const Global::PlayModeType mode = tables->StagePlayMode(StageID);
    // A value outside the known range falls back to one_line, so the global never holds a mode the
    // enum range does not cover; the location below is treated the same way with suburbs.
    Global::playModeType = mode >= Global::one_line && mode <= Global::daily_race ? mode : Global::one_line;
    const Global::SceneType location = tables->StageSceneType(StageID);
    Global::sceneType =
        location >= Global::suburbs && location <= Global::night_city ? location : Global::suburbs;
    // The car's level scales the table time: 60 seconds with a factor of 1.5 gives 90. The product
    // is kept here and reaches the race clock in OnStartGame.
    _StageTime = tables->StageInitTime(StageID) * ExtraTimeMod(*tables);
    _OvertakeMission = tables->MissionOvertake(StageID);
    _WrongWayMission = tables->MissionWrongWay(StageID);
}

void StageController::Stage::OnStartGame() {
    GameController* race = GameController::instance;
    const TSVManager* tables = TSVManager::instance.Get();
    if (!race || !tables) return;
    race->gameTime = _StageTime;
    // The finish is the stage's own distance plus an offset for this car on this stage, so two
    // cars can have different finish lines.
    _FinishDistance = tables->StageFinishDistance(StageID) +
                      static_cast<float>(tables->GetFinishOffset(PlayerCarControl::carID, StageID));
    _TimeGatesDistances = tables->TimeGatesDistances(StageID);
    _TimeGateBonuses = tables->TimeGateBonus(StageID);
    // The record outlives a race, so the gate indices, the finish flag and the mission progress
    // are all cleared here; otherwise a second run of the same stage would carry on from the
    // first.
    timeGateIndex = 0;
    timeGateToSpawnIndex = 0;
    finishGateSpawned = false;
    _OvertakeMission._Progress = 0;
    _WrongWayMission._Progress = 0;
    if (GameInterface* display = GameInterface::instance; display && display->timeText)
        display->timeText->GetObject().SetActive(true);
    if (StageMissions* missions = s_MissionsController.Get()) {
        missions->SetMissions();
        missions->Show();
    }
    if (StageDistance* bar = s_DistanceController.Get()) {
        // Needs the finish and gate distances filled in above, because the markers are placed as
        // fractions of the finish distance.
        bar->SetMidPoints(_FinishDistance, _TimeGatesDistances);
        bar->Show();
    }
}

void StageController::Stage::OnDistanceTravelled(float distance) {
    GameController* race = GameController::instance;
    if (!race) return;
    // The finish counts only once its gate stands, and the gate is placed in the other branch, so
    // placing and finishing never happen in the same call. With a finish at 3000 m the gate
    // appears from 2500 m on and the race ends from 3000 m on.
    if (finishGateSpawned && distance >= _FinishDistance) {
        race->FinishGame();
    } else if (!finishGateSpawned && _FinishDistance <= distance + kGateAheadMetres) {
        SpawnGate(_FinishDistance, true);
        finishGateSpawned = true;
    }
    const int gates = static_cast<int>(_TimeGatesDistances.size());
    // At most one time gate is placed per call, and the index moves past it so that it is not
    // placed again. A gate at 1200 m is due once the distance exceeds 700 m.
    if (timeGateToSpawnIndex < gates &&
        distance + kGateAheadMetres > _TimeGatesDistances[static_cast<std::size_t>(timeGateToSpawnIndex)]) {
        SpawnGate(_TimeGatesDistances[static_cast<std::size_t>(timeGateToSpawnIndex)], false);
        ++timeGateToSpawnIndex;
    }
    // timeGateIndex trails timeGateToSpawnIndex: a gate can be passed only after it was placed.
    if (timeGateIndex < gates && timeGateIndex < timeGateToSpawnIndex &&
        distance >= _TimeGatesDistances[static_cast<std::size_t>(timeGateIndex)]) {
        if (!race->timeGatesPoolInUse.empty()) {
            // Gates join the in-use queue at the back, so the front one was placed earliest. It
            // returns to the free pool for SpawnGate to move further ahead.
            engine::Ref<engine::Object> gate = race->timeGatesPoolInUse.front();
            race->timeGatesPoolInUse.pop_front();
            race->timeGatesPool.push_back(gate);
        }
        // A gate without an entry in the bonus list gives no time instead of reading past its end.
        const float bonus = timeGateIndex < static_cast<int>(_TimeGateBonuses.size())
                                ? _TimeGateBonuses[static_cast<std::size_t>(timeGateIndex)]
                                : 0.0f;
        // The clock gets the full bonus while the floating text drops the fraction: 7.5 adds 7.5
        // seconds and shows "7".
        race->gameTime += bonus;
        if (GameInterface* display = GameInterface::instance)
            display->ShowFloatingTextTimer(std::to_string(static_cast<int>(std::trunc(bonus))));
        ++timeGateIndex;
    }
    // Guards the division while no finish distance has been loaded.
    if (_FinishDistance > 0.0f)
        if (StageDistance* bar = s_DistanceController.Get()) bar->SetProgress(distance / _FinishDistance);
    if (StageMissions* missions = s_MissionsController.Get())
        missions->SetProgress(MissionType::WRONG_WAY, CarMath::RoundToEven(race->wrongWayDistance));
}

void StageController::Stage::SpawnGate(float distance, bool finish) {
    GameController* race = GameController::instance;
    if (!race) return;
    // Distances are in metres from where the car started; Global::meter converts them to world
    // units along x.
    const glm::vec3 at{race->StartPlayerCarPosition() + distance * Global::meter, 0.0f, 0.0f};
    engine::Object* gate = nullptr;
    // Empty references are dropped from the pool until a usable gate turns up; a new one is made
    // only when none is left.
    while (!race->timeGatesPool.empty() && !gate) {
        gate = race->timeGatesPool.front().Get();
        race->timeGatesPool.pop_front();
    }
    if (gate) {
        gate->GetTransform().SetPosition(at);
    } else if (race->TimeGate) {
        gate = engine::Instantiate(race->TimeGate);
        if (gate) gate->GetTransform().SetPosition(at);
    }
    if (!gate) return;
    gate->SetActive(true);
    // Set on every placement because a pooled gate may last have served with the other facing: the
    // finish is turned half round, a time gate is not.
    gate->GetTransform().SetEulerAngles({0.0f, finish ? 180.0f : 0.0f, 0.0f});
    race->timeGatesPoolInUse.emplace_back(gate);
}

void StageController::Stage::OnOverTake() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    // Passes the car's running total, not an increment, so a repeated call with the same count
    // changes nothing.
    if (StageMissions* missions = s_MissionsController.Get(); missions && car)
        missions->SetProgress(MissionType::OVERTAKE, car->overTaked);
}

void StageController::Stage::OnCrash(bool isGoingSlow) {
    if (!Global::isStoryMode) return;
    if (GameController* race = GameController::instance)
        race->gameTime -= isGoingSlow ? kLightCollisionSeconds : kCrashSeconds;
}

int StageController::Stage::Stars() const {
    return StarsController::GetStars(StageID);
}

// The pointers lead into this Stage, so progress written through them is kept in the record. They
// must not outlive it, and refilling the record replaces the missions they point to.
std::vector<StageMission*> StageController::Stage::AvailableMissions() {
    std::vector<StageMission*> missions;
    if (_OvertakeMission.IsAvailable()) missions.push_back(&_OvertakeMission);
    if (_WrongWayMission.IsAvailable()) missions.push_back(&_WrongWayMission);
    return missions;
}

const engine::MethodTable& StageController::Methods() const {
    static const auto table = engine::MethodTable::Of<StageController>({
        {"SelectStage", &StageController::SelectStage},
        {"OpenStage", &StageController::OpenStage},
    });
    return table;
}

void StageController::Awake() {
    // A stored -1 means locked; the first stage is opened here so that a new player has somewhere
    // to start.
    if (_StageID == 0 && StarsController::GetStars(0) == -1) StarsController::SetStars(0, 0);
}

void StageController::OnEnable() {
    const std::string label = StageLabel(_StageID);
    if (_StageText) _StageText->text = label;
    if (_StageTextShadow) _StageTextShadow->text = label;
    if (StarsController* stars = _StarsController.Get())
        stars->ShowStars(_StageID, StarsController::GetStars(_StageID));
}

std::string StageController::StageLabel(int stageID) {
    const int number = stageID + 1;
    return (number < 10 ? "0" : "") + std::to_string(number);
}

void StageController::SelectStage() {
    // The old pin is released before the static is overwritten, since afterwards it could no
    // longer be found. Picking the same pin again skips this and only reopens the stage.
    if (StageController* previous = _CurentStageController.Get(); previous && previous != this)
        previous->PinSelected(false);
    _CurentStageController = this;
    PinSelected(true);
    OpenStage();
}

void StageController::OpenStage() {
    UpdateStageFromTSV();
    if (StageMenu* menu = s_StageMenu.Get()) {
        menu->SetInfo(Current()._StageTime);
        menu->Show();
    }
}

void StageController::UpdateStageFromTSV() {
    Stage& current = Current();
    // A fresh record clears the gates, progress and line references of the previous stage. It also
    // resets StageID to 0, so the id is set after it and before the tables are read by that id.
    current = Stage{};
    current.StageID = _StageID;
    current.UpdateStageFromTSV();
}

void StageController::PinSelected(bool selected) {
    // The two outlines are opposites, so exactly one is active when both are set.
    if (_Outline) _Outline->SetActive(!selected);
    if (_OutlineSelected) _OutlineSelected->SetActive(selected);
    if (StarsController* stars = _StarsController.Get()) stars->PinSelected(selected);
    const glm::vec3 scale = selected ? glm::vec3(1.2f, 1.2f, 1.0f) : glm::vec3(0.85f);
    engine::Tween::ScaleTo(GetObject(), scale, 0.2f);
}

StageController* StageController::CreateNextStageFromCurrent() {
    engine::Object& object = engine::CreateObject("tempStageController");
    auto& next = object.AddComponent<StageController>();
    // The id is taken from the current stage first, because UpdateStageFromTSV then overwrites
    // that record with the next stage's data.
    next.SetStageID(Current().StageID + 1);
    next.UpdateStageFromTSV();
    return &next;
}
