// Traffic tables: the spawn list and the difficulty curve built before every race, and what the traffic
// generator asks of them while it runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/TSVManager.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr char kList = ';';
constexpr std::size_t kSpeedBands = 7;
// Metres: ten thousand kilometres per stretch of the difficulty curve.
constexpr int kMaxCurveLength = 10'000'000;

// CreateDifficultyData and GetDifficulty must share this test: in these two modes the first leaves
// DifficultyModder as it was and the second answers 1 without reading it.
bool FixedCurveMode() {
    return Global::playModeType == Global::free_mode || Global::playModeType == Global::daily_race;
}

}  // namespace

// Gives the offset from the cycle's starting difficulty at a position within one cycle. It stays
// at 0 up to calmEnd, runs in a line to Amplitude at peakAt, then in a line to RelapseStep at
// TotalDistance. With a calm stretch of 500, PeakDistance 1000 and Amplitude 0.6, position 750
// gives 0.6 * 250 / 1000 = 0.15.
float TSVManager::Difficulty::DiffMod(int position) const {
    const int calmEnd = InitDistance + RandomDistance;
    const int peakAt = calmEnd + PeakDistance;
    if (position < calmEnd) return 0.0f;
    // With PeakDistance 0 peakAt equals calmEnd, so this branch is never entered and its division
    // by 0 cannot happen.
    if (position < peakAt)
        return Amplitude * static_cast<float>(position - calmEnd) / static_cast<float>(PeakDistance);
    // At peakAt the distance left equals RelapseDistance, so t starts at 1 and the two lines meet
    // at Amplitude.
    const float t = std::clamp(
        static_cast<float>(TotalDistance - position) / static_cast<float>(RelapseDistance), 0.0f, 1.0f);
    return RelapseStep + (Amplitude - RelapseStep) * t;
}

void TSVManager::CreateSpawnCarsTable() {
    // The rebuild also drops the old counters, so cool-downs from an earlier race do not carry
    // over.
    SpawnCarsList.clear();
    // The settings slider writes 0 to 1; anything else stored would make intervals negative or huge.
    const float traffic =
        std::clamp(platform::Prefs::Current().GetFloat(Global::PrefKeyNames::traffic, 0.5f), 0.0f, 1.0f);
    // Only free mode uses the slider: a setting of 1 halves the intervals and distances, 0.5
    // leaves them as authored and 0 makes them one and a half times as long.
    const float scale = Global::playModeType == Global::free_mode ? 1.5f - traffic : 1.0f;
    for (const TSVData& row : _TrafficData) {
        if (row.GetInt("race_mode") != static_cast<int>(Global::playModeType)) continue;
        SpawningCar car;
        car.defaultSpawnChance = row.GetFloat("spawn_chance");
        car.spawnModNum = row.GetInt("car_spawn_mod_num");
        car.spawnChanceMod = row.GetFloat("car_spawn_chance_mod");
        car.distanceDiffSpeed = row.GetInt("car_spawn_mod_speed");
        car.spawnDistanceMod1 = row.GetFloat("car_spawn_distance") * scale;
        car.spawnDistanceMod2 = row.GetFloat("car_spawn_distance2") * scale;
        car.periodDiffSpeed = row.GetInt("spawn_period_mod_speed");
        car.periodDiffSpeed2 = row.GetInt("spawn_period_mod_speed2");
        car.spawnTime1 = row.GetFloat("spawn_period") * scale;
        car.spawnTime2 = row.GetFloat("spawn_period2") * scale;
        car.spawnTime3 = row.GetFloat("spawn_period3") * scale;
        car.isTruck = row.GetInt("truck") == 1;
        car.truckSpawnBlock = row.GetInt("truck_not_spawn");
        car.counter = 0;
        // The position in this list is the car ID that GetCarIDToSpawn returns and
        // GetSpawnDistanceMod expects; it is not the row's ID, which GetTrafficEntry looks up.
        SpawnCarsList.push_back(car);
    }
}

const TSVManager::TSVData* TSVManager::DifficultyEntry() const {
    for (const TSVData& row : _DifficultyData) {
        if (row.ID == static_cast<int>(Global::playModeType)) return &row;
    }
    return nullptr;
}

void TSVManager::CreateDifficultyData() {
    if (FixedCurveMode()) return;
    const TSVData* row = nullptr;
    const std::string* fileName = &_DifficultyFileName;
    // Story mode picks its row by stage, the other modes by play mode; fileName follows the choice
    // so that the error messages name the table that was searched.
    if (Global::isStoryMode) {
        fileName = &_StageDifficultyFileName;
        for (const TSVData& stage : _StageDifficultyData) {
            if (stage.ID == StageController::s_currentStageID) {
                row = &stage;
                break;
            }
        }
    } else {
        row = DifficultyEntry();
    }
    // Filled here and assigned to DifficultyModder as a whole, so a rejected row leaves a default
    // curve and not a mix of old and new values.
    Difficulty curve;
    if (!row) {
        engine::Log::Error(*fileName + ": no row " +
                           std::to_string(Global::isStoryMode ? StageController::s_currentStageID
                                                              : static_cast<int>(Global::playModeType)) +
                           "; racing the default difficulty curve");
        DifficultyModder = curve;
        return;
    }
    const std::string where = *fileName + ": row " + std::to_string(row->ID);
    const int x1 = row->GetInt("x1");
    const int y = row->GetInt("y");
    const int x2 = row->GetInt("x2");
    const int x3 = row->GetInt("x3");
    // Each length within a race anyone could drive, so that their sum and every position within a cycle stay
    // far inside an int; the relapse divides the curve, and the random extension may shorten the cycle by
    // |y|.
    const struct {
        const char* column;
        int value;
        int lowest;
    } lengths[] = {{"x1", x1, 0}, {"y", y, -kMaxCurveLength}, {"x2", x2, 0}, {"x3", x3, 1}};
    for (const auto& length : lengths) {
        if (length.value >= length.lowest && length.value <= kMaxCurveLength) continue;
        engine::Log::Error(where + ", column " + length.column + ": '" + std::to_string(length.value) +
                           "' must lie in " + std::to_string(length.lowest) + ".." +
                           std::to_string(kMaxCurveLength) + "; racing the default difficulty curve");
        DifficultyModder = curve;
        return;
    }
    // Tests the shortest cycle the random draw can give, since GetDifficulty divides by
    // TotalDistance. With x1 500, y 200, x2 1000 and x3 300 the cycle runs from 1600 to 2000 and
    // passes; with y 1800 it could shrink to 0 and is refused.
    if (std::int64_t{x1} + x2 + x3 - std::abs(std::int64_t{y}) <= 0) {
        engine::Log::Error(where +
                           ", columns x1, y, x2, x3: the cycle length x1 + x2 + x3 - |y| must be above 0 (" +
                           std::to_string(x1) + ", " + std::to_string(y) + ", " + std::to_string(x2) + ", " +
                           std::to_string(x3) + "); racing the default difficulty curve");
        DifficultyModder = curve;
        return;
    }
    curve.InitDistance = x1;
    // Drawn once per call, so the cycles of a race share the same shift. The sign of y does not
    // matter, because the draw spans both sides of 0.
    curve.RandomDistance =
        static_cast<int>(std::nearbyint(engine::Random::Range(-1.0f, 1.0f) * static_cast<float>(y)));
    curve.PeakDistance = x2;
    curve.RelapseDistance = x3;
    curve.TotalDistance =
        curve.InitDistance + curve.RandomDistance + curve.PeakDistance + curve.RelapseDistance;
    curve.InitDifficulty = row->GetFloat("z1");
    curve.PeakDifficulty = row->GetFloat("z2");
    curve.EndDifficulty = row->GetFloat("z3");
    curve.DifficultyBase = row->GetFloat("z_max");
    std::vector<int> limits = row->GetInts("car_spawn_modif", kList);
    // A short list costs only the limits; the distances and difficulties read from the row still
    // apply.
    if (limits.size() < kSpeedBands) {
        engine::Log::Error(where + ", column car_spawn_modif: '" + row->GetString("car_spawn_modif") +
                           "' has fewer than 7 speed bands; keeping the default traffic-car limits");
    } else {
        curve.CarsToSpawn = std::move(limits);
    }
    curve.Amplitude = curve.PeakDifficulty - curve.InitDifficulty;
    curve.DifficultyStep = curve.EndDifficulty - curve.InitDifficulty;
    curve.RelapseStep = curve.PeakDifficulty - curve.EndDifficulty;
    DifficultyModder = curve;
}

// Splits the distance into whole cycles and a position in the current one; each finished cycle
// moves the curve by DifficultyStep. With TotalDistance 1800, distance 4000 gives cycle 2 and
// position 400. The clamped value is also passed to SetCurrentDifficulty, and the result is
// DifficultyBase minus it, so a harder stretch returns a smaller number.
float TSVManager::GetDifficulty(int distance) const {
    if (FixedCurveMode()) return 1.0f;
    const Difficulty& curve = DifficultyModder;
    const int cycle = distance / curve.TotalDistance;
    const int position = distance - cycle * curve.TotalDistance;
    const float d = std::clamp(
        curve.DiffMod(position) + curve.InitDifficulty + curve.DifficultyStep * static_cast<float>(cycle),
        0.0f, 1.0f);
    Difficulty::SetCurrentDifficulty(d);
    return curve.DifficultyBase - d;
}

int TSVManager::GetCarToSpawnCount(int idx) const {
    const std::vector<int>& limits = DifficultyModder.CarsToSpawn;
    if (idx < 0 || static_cast<std::size_t>(idx) >= limits.size()) {
        engine::Log::Error("traffic: no traffic-car limit for speed band " + std::to_string(idx) +
                           "; reading 0");
        return 0;
    }
    return limits[static_cast<std::size_t>(idx)];
}

float TSVManager::GetSpawnPeriod(int currentSpeed) const {
    static const SpawningCar fallback;
    if (SpawnCarsList.empty()) {
        engine::Log::Error(_TrafficFileName + ": no traffic kinds for play mode " +
                           std::to_string(static_cast<int>(Global::playModeType)) +
                           "; using the default interval");
    }
    // The first kind in the list sets the interval for all traffic.
    const SpawningCar& first = SpawnCarsList.empty() ? fallback : SpawnCarsList.front();
    // Both limits are inclusive: with 60 and 120, speed 60 takes spawnTime1, 61 to 120 take
    // spawnTime2 and 121 takes spawnTime3.
    if (currentSpeed <= first.periodDiffSpeed) return first.spawnTime1;
    if (currentSpeed <= first.periodDiffSpeed2) return first.spawnTime2;
    return first.spawnTime3;
}

float TSVManager::SpawnListTotalChance() const {
    float total = 0.0f;
    for (const SpawningCar& car : SpawnCarsList)
        total += car.Weight();
    return total;
}

// Picks an index by running sum: with weights 0.5, 0.3 and 0.2 a draw of 0.6 passes 0.5 and stops
// at 0.8, so index 1. A draw above the total returns 0 and leaves the counters alone; -1 means
// nothing to spawn.
int TSVManager::GetCarIDToSpawn(float randomNumber) {
    if (SpawnListTotalChance() < randomNumber) return 0;
    std::vector<int> before;
    before.reserve(SpawnCarsList.size());
    int chosen = -1;
    float sum = 0.0f;
    // The loop runs on after a hit because the later kinds must age by one pick too.
    for (std::size_t i = 0; i < SpawnCarsList.size(); ++i) {
        SpawningCar& car = SpawnCarsList[i];
        before.push_back(car.counter);
        car.counter = std::max(0, car.counter - 1);
        const float weight = car.Weight();
        sum += weight;
        // Without the weight test a draw of 0 could choose a kind whose weight is 0.
        if (chosen < 0 && weight > 0.0f && randomNumber <= sum) {
            chosen = static_cast<int>(i);
            car.counter = car.spawnModNum;
        }
    }
    if (chosen < 0) {
        // A cool-down ending during the pick can lower the sum below the draw: nothing spawns, nothing ages.
        for (std::size_t i = 0; i < SpawnCarsList.size(); ++i)
            SpawnCarsList[i].counter = before[i];
        return -1;
    }
    const SpawningCar& picked = SpawnCarsList[static_cast<std::size_t>(chosen)];
    if (picked.isTruck) {
        const int block = picked.truckSpawnBlock;
        // A picked truck puts its own block on all trucks, itself included, replacing the
        // spawnModNum set above.
        for (SpawningCar& car : SpawnCarsList) {
            if (car.isTruck) car.counter = block;
        }
    }
    return chosen;
}

float TSVManager::GetSpawnDistanceMod(int carID, int currentSpeed) const {
    static const SpawningCar fallback;
    const bool known = carID >= 0 && static_cast<std::size_t>(carID) < SpawnCarsList.size();
    if (!known) {
        engine::Log::Error("traffic: no traffic kind " + std::to_string(carID) +
                           " in the spawn list; using the default distance factor");
    }
    const SpawningCar& car = known ? SpawnCarsList[static_cast<std::size_t>(carID)] : fallback;
    return currentSpeed <= car.distanceDiffSpeed ? car.spawnDistanceMod1 : car.spawnDistanceMod2;
}

float TSVManager::PlayerSpeedSpawn() const {
    return FirstRow(_TrafficData, _TrafficFileName).GetFloat("player_speed_spawn");
}

// Reads the column as authored, without the free-mode scale that the spawn list applies to the
// same values.
float TSVManager::SpawnDistanceMod() const {
    return FirstRow(_TrafficData, _TrafficFileName).GetFloat("car_spawn_distance");
}

float TSVManager::SpawnPeriod() const {
    return FirstRow(_TrafficData, _TrafficFileName).GetFloat("spawn_period");
}

const TSVManager::TSVData* TSVManager::GetTrafficEntry(int ID) const {
    for (const TSVData& row : _TrafficData) {
        // Rows of different modes can share an ID, so both must match.
        if (row.ID == ID && row.GetInt("race_mode") == static_cast<int>(Global::playModeType)) return &row;
    }
    return nullptr;
}

// A missing row counts as a chance of 0.
float TSVManager::GetSpawnChance(int ID) const {
    const TSVData* row = GetTrafficEntry(ID);
    return row ? row->GetFloat("spawn_chance") : 0.0f;
}

int TSVManager::GetSpawnModNum(int ID) const {
    return ByKeyAndColumn(_TrafficData, _TrafficFileName, ID, "race_mode",
                          static_cast<int>(Global::playModeType))
        .GetInt("car_spawn_mod_num");
}

float TSVManager::GetSpawnChanceMod(int ID) const {
    return ByKeyAndColumn(_TrafficData, _TrafficFileName, ID, "race_mode",
                          static_cast<int>(Global::playModeType))
        .GetFloat("car_spawn_chance_mod");
}
