/*
 * Builds the player's car from the catalogue, the balance tables and the stored choices, then
 * carries the race from the start roll to its end. Awake publishes the instance, and Start builds
 * and places the car before the score constants are loaded. Update first plays the start roll;
 * when its speed reaches zero, control passes to the tutorial or straight to StartGame, and later
 * frames run the race rules. Without a car the scene stays up, but neither the roll nor the rules
 * run.
 */
#include "game/race/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ads/game/AdManager.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/race/CarCamera.h"
#include "game/race/CurveWorldManager.h"
#include "game/race/EngineSoundController.h"
#include "game/race/GameInterface.h"
#include "game/race/Logger.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/StageController.h"
#include "game/race/TutorialController.h"
#include "platform/prefs/Prefs.h"

GameController* GameController::instance = nullptr;

namespace {

using Keys = Global::PrefKeyNames;

// Where the car is built, where the start object waits and where the car stands during the roll.
const glm::vec3 kBuildPosition{10.0f, 0.0f, 0.0f};
const glm::vec3 kStartCarOffset{1.1f, 0.0f, 0.0f};
const glm::vec3 kRollPosition{14.0f, 0.0f, 0.0f};

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

// The catalogue's gear g, whose curve the race keeps; where the catalogue has fewer gears than the steering
// table, the template's own gear (its last one past its end), so that every gear has a curve to run along.
const PlayerCarControl::Gear& GearTemplate(const std::vector<PlayerCarControl::Gear>& catalogue,
                                           const std::vector<PlayerCarControl::Gear>& own, int g) {
    // Static because the function returns a reference, which has to outlive the call.
    static const PlayerCarControl::Gear kStraight{0.0f, 0.0f, 0.0f, 0.0f,
                                                  engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    const auto index = static_cast<std::size_t>(g);
    if (index < catalogue.size()) return catalogue[index];
    // With four catalogue gears and five of the car's own, gear 4 gives own[4], and so does gear
    // 6.
    if (!own.empty()) return own[std::min(index, own.size() - 1)];
    return kStraight;
}

TSVManager* Tables() {
    return TSVManager::instance.Get();
}

// The catalogue's body-tilt times and limits of the chase view.
void CopyBodyTilt(const CarsData::CarData& model, PlayerCarControl& car) {
    car.rotTimeLR = model.rotTimeLR;
    car.rotTimeF = model.rotTimeF;
    car.rotTimeB = model.rotTimeB;
    car.maxRotLR = model.maxRotLR;
    car.maxCarRot = model.maxCarRot;
    car.maxRotFB = model.maxRotFB;
}

}  // namespace

float GameController::Track::ReadEdge(const engine::Object& marker, Edge& edge) {
    // The stamp is taken before z is read, so a marker moved after it counts as changed and is
    // read again. Taken afterwards, it could hide a move made in between.
    edge.readAt = engine::Transform::TakeChangeStamp();
    edge.z = marker.GetTransform().Position().z;
    // EdgeZ compares this pointer too, so putting another marker on the lane forces a fresh read
    // even if that marker has not moved.
    edge.marker = &marker;
    return edge.z;
}

// These methods can be reached by their string names, the way FinishGame invokes the revive window
// on the display. Renaming an entry breaks callers that still use the old name.
const engine::MethodTable& GameController::Methods() const {
    static const auto table = engine::MethodTable::Of<GameController>({
        {"StartGame", &GameController::StartGame},
        {"SetStartPosition", &GameController::SetStartPosition},
        {"FinishGame", &GameController::FinishGame},
        {"ChangeToTPPorFPP", &GameController::ChangeToTPPorFPP},
        {"UpdateTurnSpeed", &GameController::UpdateTurnSpeed},
        {"ResetChangeTrack", &GameController::ResetChangeTrack},
        {"GenerateTrafficCars", &GameController::GenerateTrafficCars},
    });
    return table;
}

void GameController::Awake() {
    instance = this;
}

void GameController::OnDestroy() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopGamePlayMusic();
    // The pointer is a raw one and would dangle if left set. The comparison keeps a controller
    // that has registered since then in place.
    if (instance == this) instance = nullptr;
}

void GameController::Start() {
    Global::SetLastActivity();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayGamePlayMusic();
    BuildPlayerCar();
    // BuildPlayerCar reports failure only by leaving playerObj empty, and everything below
    // dereferences it.
    if (!playerObj) return;
    if (EngineSoundController* sound = EngineSoundController::instance.Get())
        sound->SetVolume(Prefs().GetFloat(Keys::soundValue, 0.5f));
    PlaceCarAndLanes();
    // A daily race keeps the constants written in the header, such as 30, 100 and 3 for the speed
    // score.
    if (Global::playModeType != Global::daily_race) GetValuesFromTSV();
}

void GameController::BuildPlayerCar() {
    CarsData* catalogue = CarsData::instance.Get();
    // Checked once here for the builders below, which use the catalogue and the tables without
    // testing them again.
    if (!catalogue || catalogue->cars.empty() || !Tables()) {
        engine::Log::Error("GameController: no car catalogue or balance tables, the race has no car");
        return;
    }
    // In a catalogue of five, stored ids 0 to 3 are accepted, and 4 falls back to 0 like an id out
    // of range.
    const int lastCar = static_cast<int>(catalogue->cars.size()) - 1;
    int carID = Prefs().GetInt(Keys::car, 0);
    // The police car closes the catalogue and is no player's own car.
    if (carID < 0 || carID >= lastCar) {
        engine::Log::Error("GameController: stored car " + std::to_string(carID) +
                           " is not in the catalogue; racing car 0");
        carID = 0;
    }
    const bool daily = Global::playModeType == Global::daily_race;
    const std::string templatePath =
        "Player/" + (daily ? std::string("Police") : catalogue->cars[carID]->name);
    engine::PrefabRef prefab = engine::Resources::LoadTemplate(templatePath);
    engine::Object* car = prefab ? engine::Instantiate(prefab) : nullptr;
    if (!car || !car->GetComponent<PlayerCarControl>()) {
        engine::Log::Error("GameController: no player car template at '" + templatePath + "'");
        return;
    }
    car->GetTransform().SetLocalScale(glm::vec3(1.1f));
    playerObj = car->GetComponent<PlayerCarControl>();
    // Must be set before BuildOwnCar, whose call to UpdateTurnSpeed looks the car up by this
    // static id.
    PlayerCarControl::carID = carID;
    if (daily)
        BuildDailyRaceCar(lastCar);
    else
        BuildOwnCar(carID);
}

void GameController::BuildDailyRaceCar(int policeCar) {
    const CarsData::CarData& police = *CarsData::instance->cars[static_cast<std::size_t>(policeCar)];
    PlayerCarControl& car = *playerObj;
    // The police car drives on the catalogue's own gearbox and brake, as authored; a catalogue without them
    // leaves the template's, so the car still has a gear to drive in.
    if (!police.gears.empty()) car.gears = police.gears;
    if (police.brakeController.curve.Length() > 0) car.brakeController = police.brakeController;
    // Comes from the catalogue, unlike an own car's, which is looked up in the tables by steering
    // upgrade. Calling UpdateTurnSpeed would replace it.
    car.turnSpeed = police.turnSpeed;
    CopyBodyTilt(police, car);
}

void GameController::BuildOwnCar(int carID) {
    const CarsData::CarData& model = *CarsData::instance->cars[carID];
    const CarInfo info = CarInfo::Load(model);
    PlayerCarControl& car = *playerObj;
    TSVManager& tables = *Tables();
    Paint(model, info.color);

    const int gearCount = tables.GetGearsCount(carID);
    const float speedMod = tables.GetCarSpeedMod(carID, info.speed);
    std::vector<PlayerCarControl::Gear> gears;
    for (int g = 0; g < gearCount; ++g) {
        // The table values are written into a duplicate, because the template may be the
        // catalogue's gear or the shared static one, and both must keep their own numbers.
        PlayerCarControl::Gear gear = GearTemplate(model.gears, car.gears, g).Duplicate();
        gear.timeToMax = tables.GetTimeToMax(carID, g);
        // The speed upgrade scales both ends of the gear: a factor of 1.1 turns a table maximum of
        // 200 into 220.
        gear.minVel = speedMod * static_cast<float>(tables.GetVelocityMin(carID, g));
        gear.maxVel = speedMod * static_cast<float>(tables.GetVelocityMax(carID, g));
        gears.push_back(gear);
    }
    // Only the top gear gets its limit from the car id: car 3 gets 3300. The check is needed
    // because back() on an empty vector is undefined.
    if (!gears.empty()) gears.back().maxRPM = 3000.0f + 100.0f * static_cast<float>(carID);
    // Replaced only after the loop, since GearTemplate still reads the car's own gears as its
    // fallback.
    car.gears = std::move(gears);
    car.speedUpgrade = info.speed;
    car.steerUpgrade = info.steer;
    // Needs the steerUpgrade set just above; called earlier, it would look up the turn speed of
    // the old level.
    UpdateTurnSpeed();
    car.brakeUpgrade = info.brake;

    // The catalogue's curve is taken only if it has keys, otherwise the template's stays. The
    // limits and time below come from the tables in both cases.
    if (model.brakeController.curve.Length() > 0) car.brakeController = model.brakeController.Duplicate();
    car.brakeController.minVel = static_cast<float>(tables.GetBrakeVelocityMin(carID));
    car.brakeController.maxVel = static_cast<float>(tables.GetBrakeVelocityMax(carID));
    car.brakeController.timeToMax = tables.GetBrakeTime(carID);

    // The chase values go in first, so the car has a full set even if SetCarBodyRotations returns
    // early. Otherwise that call replaces them with the set for the current view.
    CopyBodyTilt(model, car);
    SetCarBodyRotations();
    car.ChangeDecal(info.decal, info.decalColor);
}

void GameController::Paint(const CarsData::CarData& model, int color) {
    const auto index = static_cast<std::size_t>(color);
    // One index picks from both lists, so it must fit the shorter: with 8 paints and 6 specular
    // colours, 7 is refused.
    if (color < 0 || index >= model.paintColors.size() || index >= model.specularColors.size()) {
        engine::Log::Error("GameController: saved paint " + std::to_string(color) + " of " + model.name +
                           " is not in the catalogue; the car keeps its template colour");
        return;
    }
    for (const engine::Ref<engine::MeshRenderer>& renderer : playerObj->bodyRenderers) {
        engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
        if (!material) continue;
        material->SetColor("_Color", model.paintColors[index]);
        material->SetColor("_SpecularColor", model.specularColors[index]);
    }
}

void GameController::PlaceCarAndLanes() {
    engine::Transform& car = playerObj->GetTransform();
    if (!carCamera)
        if (engine::Camera* main = engine::Camera::Main())
            carCamera = main->GetObject().GetComponent<CarCamera>();
    // The camera takes its start values and startCar its place while the car stands at x = 10,
    // which puts startCar at 11.1. Only then does the car move on to 14, so these steps cannot be
    // swapped.
    car.SetPosition(kBuildPosition);
    if (CarCamera* camera = carCamera.Get()) {
        camera->targetTrans = &playerObj->GetObject();
        camera->SetStartValues();
    }
    if ((Global::playModeType == Global::two_line || Global::playModeType == Global::free_mode) &&
        tracks.size() >= 2) {
        // The first two lanes are the leftmost ones. With fewer than two lanes the flag below
        // stays false, and the rules skip wrong-way scoring.
        tracks[0].backward = true;
        tracks[1].backward = true;
        oppositeDirectionAvailable = true;
    }
    if (startCar) startCar->GetTransform().SetPosition(car.Position() + kStartCarOffset);
    car.SetPosition(kRollPosition);
    car.SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    if (CarCamera* camera = carCamera.Get()) camera->StartCamera();
    // Holds RunRaceRules back until the roll ends and sets it again.
    playerObj->isMoving = false;
    if (weatherPrefab) {
        if (engine::Object* weather = engine::Instantiate(weatherPrefab)) {
            weather->GetTransform().SetParent(&car, false);
            weather->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            // glm::quat takes w first, so this is the identity: the rig has no turn of its own
            // relative to the car.
            weather->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayWheelSpinSound();
}

void GameController::GetValuesFromTSV() {
    if (!Tables()) return;
    const TSVManager& tables = *Tables();
    // ScoreSpeed computes (v / Y)^Z * X. With the header's 30, 100 and 3, 200 km/h earns 8 * 30 =
    // 240 points a second before the multiplier.
    SpeedScoreX = tables.SpeedScoreX();
    SpeedScoreY = tables.SpeedScoreY();
    SpeedScoreZ = tables.SpeedScoreZ();
    // Used as (v / X)^E above 100 km/h: with 10 and 2, 200 km/h adds 400 points a second before
    // the multiplier.
    SpeedingX = tables.SpeedingX();
    SpeedingE = tables.SpeedingE();
    // Used as v^R / T: with 2 and 30, 90 km/h against the traffic adds 270 points a second before
    // the multiplier.
    WrongWayR = tables.WrongWayR();
    WrongWayT = tables.WrongWayT();
}

void GameController::UpdateTurnSpeed() {
    if (!playerObj || !Tables()) return;
    playerObj->turnSpeed = Tables()->GetTurnSpeed(PlayerCarControl::carID, playerObj->steerUpgrade);
}

void GameController::SetCarBodyRotations() {
    CarsData* catalogue = CarsData::instance.Get();
    if (!playerObj || !catalogue) return;
    const int carID = Prefs().GetInt(Keys::car, 0);
    if (carID < 0 || carID >= static_cast<int>(catalogue->cars.size())) return;
    const CarsData::CarData& model = *catalogue->cars[static_cast<std::size_t>(carID)];
    PlayerCarControl& car = *playerObj;
    if (Global::isFPP()) {
        car.rotTimeLR = model.rotTimeLR_FPP;
        car.rotTimeF = model.rotTimeF_FPP;
        car.rotTimeB = model.rotTimeB_FPP;
        car.maxRotLR = model.maxRotLR_FPP;
        car.maxRotFB = model.maxRotFB_FPP;
    } else {
        car.rotTimeLR = model.rotTimeLR;
        car.rotTimeF = model.rotTimeF;
        car.rotTimeB = model.rotTimeB;
        car.maxRotLR = model.maxRotLR;
        car.maxRotFB = model.maxRotFB;
    }
    // Taken from the same field in both views.
    car.maxCarRot = model.maxCarRot;
}

void GameController::ChangeToTPPorFPP() {
    // The choice is stored before the body and tilt are refreshed, since SetCarBodyRotations picks
    // its values by the current view. It is saved even when there is no car.
    Prefs().SetInt(Keys::camFPPorTPP, Global::isFPP() ? -1 : 1);
    Prefs().Save();
    if (!playerObj) return;
    playerObj->ChangeBody();
    SetCarBodyRotations();
    if (CarCamera* camera = carCamera.Get()) camera->StartCamera();
}

void GameController::SetStartPosition() {
    // The rules compute distance as this banked part plus the way from the origin divided by 1.33.
    // With 300 banked, 133 units further on reads 400. Moving the origin without banking would
    // lose the 300.
    prevDistanceTravelled = distanceTravelled;
    if (playerObj) startPlayerCarPosition = playerObj->GetTransform().Position().x;
}

void GameController::StartGame() {
    // Every start (the tutorial's end, a restart path) is a race start for the log; the stage hears of the
    // first one only, and the traffic chain keeps rescheduling itself, so it is started only once too.
    if (Logger* log = Logger::Instance()) log->StartRace();
    if (!GameStarted) {
        // Counted once a race, like its traffic.
        if (AdManager* ads = AdManager::Existing())
            ads->IncrementCountersForTrigger(AdManager::GameplayCounterTrigger, 1);
        if (Global::isStoryMode) StageController::Current().OnStartGame();
        GenerateTrafficCars();
    }
    gameReady = true;
    // Set after the check above, which would otherwise skip the counters and traffic on the first
    // start too.
    GameStarted = true;
    if (CurveWorldManager* bending = CurveWorldManager::Instance()) bending->StartCurving();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayHornSound();
}

void GameController::FinishGame() {
    // TimeLeft switches to this copy once gameOver is set. When the clock runs out, the copy is
    // negative and StageWon gives false; finishing with 12 s left keeps the 12. A second call
    // would overwrite it with the running clock, which is why RunRaceRules tests gameOver before
    // calling.
    finishTimeLeft = gameTime;
    gameOver = true;
    if (EngineSoundController* sound = EngineSoundController::instance.Get()) sound->StopEngine();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopHornSound();
    if (CarCamera* camera = carCamera.Get()) camera->speed = 0.0f;
    if (GameInterface* display = GameInterface::instance) display->Invoke("OpenReviveWindow", 0.0f);
}

int GameController::GetPlayerTrack() const {
    if (!playerObj) return -1;
    const float z = playerObj->GetTransform().Position().z;
    // Both edges count as inside, so a car exactly on a line shared by two lanes belongs to the
    // one with the lower index.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].GetLeft() >= z && z >= tracks[i].GetRight()) return static_cast<int>(i);
    return -1;
}

void GameController::Update() {
    // A pause also freezes the start roll, because its time is advanced only from here.
    if (!gameReady || isPaused) return;
    if (engine::Input::GetButtonDown("CameraSwitch")) ChangeToTPPorFPP();
    if (!playerObj) return;
    const float t = engine::Time::DeltaTime();
    if (starting) {
        StartRoll(t);
        return;
    }
    if (playerObj->isMoving) RunRaceRules(t);
}

void GameController::StartRoll(float t) {
    PlayerCarControl& car = *playerObj;
    startTime += t;
    if (EngineSoundController* sound = EngineSoundController::instance.Get()) {
        // The revs climb from 1000 towards 6000 in the first 0.4 s (0.2 s gives 3500), then hold
        // until 1.5 s, as neither branch sets them. After that they fall by 10000 a second: 1.7 s
        // gives 4000.
        if (startTime < 0.4f)
            sound->SetRPM(startTime / 0.4f * 5000.0f + 1000.0f);
        else if (startTime > 1.5f)
            sound->SetRPM(6000.0f - 2.0f * 5000.0f * (startTime - 1.5f));
    }
    // The curve is read at half pace, so its point at 1 is reached after 2 s. A value of -0.5
    // there means -10 km/h.
    startVelocity = startCurve.Evaluate(startTime * 0.5f) * 20.0f;
    if (startCar)
        startCar->GetTransform().Translate(glm::vec3(Global::GetHostkitSpeed(startVelocity) * t, 0, 0));
    // Cut towards zero to whole km/h: -12.7 becomes -12.
    car.currentSpeed = std::trunc(startVelocity);
    // The roll goes on while the curve is below zero. The first frame at zero or above runs the
    // hand-over, and clearing `starting` keeps Update from coming back here.
    if (startVelocity < 0.0f) return;
    starting = false;
    car.GetTransform().SetParent(nullptr, true);
    car.isMoving = true;
    if (startCar) startCar->SetActive(false);
    GameInterface* display = GameInterface::instance;
    TutorialController* lesson = display ? display->tutorialController.Get() : nullptr;
    if (lesson && TutorialController::ShowTutorial()) {
        lesson->GetObject().SetActive(true);
        lesson->StartTutorial();
        // On this path the roll itself neither sets the distance origin nor starts the traffic.
        return;
    }
    // Without a fresh origin the way already covered would count: from an origin of 0, a car at x
    // = 14 would show a distance of 11 at once.
    SetStartPosition();
    StartGame();
}
