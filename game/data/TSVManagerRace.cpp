// The race and stage tables: gearbox and brakes, score constants, camera, body tilt, world bending, idle
// animations, story stages, missions, stars, finish offsets and the unused wheelie table.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/TSVManager.h"
#include "platform/prefs/Prefs.h"

namespace {
// Must be the same character as in TSVManagerEconomy.cpp if the tables ever change their
// separator.
constexpr char kList = ';';
}

// The row depends on the car and on the saved control type, read from the prefs on every call and
// 0 if none is saved. The gearbox, turning and brake values below therefore change as soon as the
// setting does, and the table needs one row per pair: car 3 with type 1 uses key 3 and
// steering_type 1.
const TSVManager::TSVData& TSVManager::SteeringDataEntry(int carID) const {
    const int controlType = platform::Prefs::Current().GetInt(Global::PrefKeyNames::steering, 0);
    return ByKeyAndColumn(_SteeringData, _SteeringFileName, carID, "steering_type", controlType);
}

// velocity lists the borders of the gears, one value more than there are gears: "0;40;80;120"
// gives 3 gears, with gear 0 from 0 to 40 and gear 2 from 80 to 120.
int TSVManager::GetGearsCount(int carID) const {
    return SteeringDataEntry(carID).GetValuesCount("velocity", kList) - 1;
}

// The clamp lets gearID equal the number of gears, so in "0;40;80;120" gear 3 or 9 reads the last
// border, 120, and gear -1 reads 0. Keeping the row makes the count and the value come from the
// same control type.
int TSVManager::GetVelocityMin(int carID, int gearID) const {
    const TSVData& row = SteeringDataEntry(carID);
    const int gears = row.GetValuesCount("velocity", kList) - 1;
    return row.GetIntFromSplit("velocity", std::clamp(gearID, 0, gears), kList);
}

// A gear ends where the next one starts, hence the shift: gear 1 of "0;40;80;120" ends at 80. A
// gearID past the last gear is left to the split reader.
int TSVManager::GetVelocityMax(int carID, int gearID) const {
    return SteeringDataEntry(carID).GetIntFromSplit("velocity", gearID + 1, kList);
}

// Position 100 is meant to lie past the end of the list; this is the top speed only if the split
// reader then answers with the last value. GetBrakeVelocityMax works the same way.
int TSVManager::GetVelocityCarsMax(int carID) const {
    return SteeringDataEntry(carID).GetIntFromSplit("velocity", 100, kList);
}

// One value per gear, not per border, so gearID is not shifted and the list should be one shorter
// than velocity.
float TSVManager::GetTimeToMax(int carID, int gearID) const {
    return SteeringDataEntry(carID).GetFloatFromSplit("time_to_max", gearID, kList);
}

float TSVManager::GetTurnSpeed(int carID, int level) const {
    return SteeringDataEntry(carID).GetFloatFromSplit("turn_speed", level, kList);
}

// brake_vel holds the lower end first and the upper end last, so a change to the order of the list
// swaps the two brake limits.
int TSVManager::GetBrakeVelocityMin(int carID) const {
    return SteeringDataEntry(carID).GetIntFromSplit("brake_vel", 0, kList);
}

int TSVManager::GetBrakeVelocityMax(int carID) const {
    return SteeringDataEntry(carID).GetIntFromSplit("brake_vel", 100, kList);
}

float TSVManager::GetBrakeTime(int carID) const {
    return SteeringDataEntry(carID).GetFloat("time_to_brake");
}

// The key is the numeric value of the play mode now set in Global, so row IDs must match the
// enum's numbers. The getters below can change their answer when the mode is switched; read them
// after it is set.
const TSVManager::TSVData& TSVManager::ScoreDataEntry() const {
    return ByKey(_ScoreData, _ScoreFileName, static_cast<int>(Global::playModeType));
}

int TSVManager::SpeedScoreX() const {
    return ScoreDataEntry().GetInt("speed_score_x");
}
int TSVManager::SpeedScoreY() const {
    return ScoreDataEntry().GetInt("speed_score_y");
}
int TSVManager::SpeedScoreZ() const {
    return ScoreDataEntry().GetInt("speed_score_z");
}
int TSVManager::SpeedingX() const {
    return ScoreDataEntry().GetInt("speeding_x");
}
int TSVManager::SpeedingE() const {
    return ScoreDataEntry().GetInt("speeding_e");
}
int TSVManager::WrongWayR() const {
    return ScoreDataEntry().GetInt("wrong_way_r");
}
int TSVManager::WrongWayT() const {
    return ScoreDataEntry().GetInt("wrong_way_t");
}
int TSVManager::NearMissY() const {
    return ScoreDataEntry().GetInt("near_miss_y");
}
int TSVManager::NearMissU() const {
    return ScoreDataEntry().GetInt("near_miss_u");
}
int TSVManager::NearMissJ() const {
    return ScoreDataEntry().GetInt("near_miss_j");
}
int TSVManager::OverTakeO() const {
    return ScoreDataEntry().GetInt("over_take_o");
}
int TSVManager::OverTakeP() const {
    return ScoreDataEntry().GetInt("over_take_p");
}
int TSVManager::OverTakeA() const {
    return ScoreDataEntry().GetInt("over_take_a");
}
float TSVManager::ResetT() const {
    return ScoreDataEntry().GetFloat("reset_t");
}

// One row per car covers the collider size, the lean of the body and the camera movement, so a
// missing row affects all three.
const TSVManager::TSVData& TSVManager::CameraAnimationDataEntry(int carID) const {
    return ByKey(_CameraAnimationData, _CameraAnimationFileName, carID);
}

float TSVManager::ColliderHeight(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("colider_height");
}
float TSVManager::ColliderWidth(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("colider_width");
}
float TSVManager::RotationMod(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("x_body_rotation");
}
float TSVManager::BodyMaxRotation(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("body_max_angle");
}
float TSVManager::BodyRotationTime(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("xt_body_time_rotation");
}
float TSVManager::CameraMaxAngle(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("cam_max_angle");
}
float TSVManager::CameraTurnMove(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("camera_turn_move");
}
float TSVManager::CameraAccelerationMove(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("camera_acceleration_move");
}
float TSVManager::CameraBrakingMove(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("camera_breaking_move");
}
float TSVManager::CameraShakeMagnitude(int carID) const {
    return CameraAnimationDataEntry(carID).GetFloat("camera_shake_magnitude");
}

const TSVManager::TSVData& TSVManager::CarRotationEntry(int id) const {
    return ByKey(_CarRotationData, _CarRotationFileName, id);
}

float TSVManager::RotationTimeLR(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("rotation_time_lr");
}
float TSVManager::RotationTimeFront(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("rotation_time_front");
}
float TSVManager::RotationTimeBack(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("rotation_time_back");
}
float TSVManager::MaxRotationLR(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("max_rotation_lr");
}
float TSVManager::MaxRotationFB(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("max_rotation_fb");
}
// The _FPP getters read a second set of columns from the same row, so tuning the plain columns
// does not carry over to them.
float TSVManager::RotationTimeLR_FPP(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("rotation_time_lr_fpp");
}
float TSVManager::RotationTimeFront_FPP(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("rotation_time_front_fpp");
}
float TSVManager::RotationTimeBack_FPP(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("rotation_time_back_fpp");
}
float TSVManager::MaxRotationLR_FPP(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("max_rotation_lr_fpp");
}
float TSVManager::MaxRotationFB_FPP(int car_id) const {
    return CarRotationEntry(car_id).GetFloat("max_rotation_fb_fpp");
}

const TSVManager::TSVData& TSVManager::CurvedWorldDataEntry(int ID) const {
    return ByKey(_CurvedWorldData, _CurvedWorldFileName, ID);
}

// The chances are handed out as the table has them; nothing here checks or scales their sum.
float TSVManager::WorldLeftChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("left_chance");
}
float TSVManager::WorldRightChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("right_chance");
}
float TSVManager::WorldStraightChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("straight_chance");
}
float TSVManager::WorldUpChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("up_chance");
}
float TSVManager::WorldDownChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("down_chance");
}
float TSVManager::WorldFlatChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("flat_chance");
}
float TSVManager::WorldHigherFlatChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("higher_flat_chance");
}
float TSVManager::WorldModuleChangeChance(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("module_change_chance");
}
// The range columns pack several values into one cell and index picks one from 0: with "2;5",
// index 0 reads 2 and index 1 reads 5.
float TSVManager::WorldInitTimeRange(int id, int index) const {
    return CurvedWorldDataEntry(id).GetFloatFromSplit("range_init_time", index, kList);
}
float TSVManager::WorldNextTimeRange(int id, int index) const {
    return CurvedWorldDataEntry(id).GetFloatFromSplit("range_time_next", index, kList);
}
// The column letters do not show the direction; these four methods fix it: range_m_k is up,
// range_z_n down, range_p_j right and range_l_t left. Swapping two of the strings would exchange
// the directions without an error.
float TSVManager::WorldUpAngleRange(int id, int index) const {
    return CurvedWorldDataEntry(id).GetFloatFromSplit("range_m_k", index, kList);
}
float TSVManager::WorldDownAngleRange(int id, int index) const {
    return CurvedWorldDataEntry(id).GetFloatFromSplit("range_z_n", index, kList);
}
float TSVManager::WorldRightAngleRange(int id, int index) const {
    return CurvedWorldDataEntry(id).GetFloatFromSplit("range_p_j", index, kList);
}
float TSVManager::WorldLeftAngleRange(int id, int index) const {
    return CurvedWorldDataEntry(id).GetFloatFromSplit("range_l_t", index, kList);
}
float TSVManager::BendMod(int id) const {
    return CurvedWorldDataEntry(id).GetFloat("bend_mod");
}

const TSVManager::TSVData& TSVManager::AnimationsEntry(int id) const {
    return ByKey(_AnimationsData, _AnimationsFileName, id);
}

// Easily confused with DrawChance: this one reads draw_chance_all, the other draw_chance.
int TSVManager::DrawProb(int animationID) const {
    return AnimationsEntry(animationID).GetInt("draw_chance_all");
}
int TSVManager::DrawChance(int animationID) const {
    return AnimationsEntry(animationID).GetInt("draw_chance");
}
int TSVManager::DrawAgain(int animationID) const {
    return AnimationsEntry(animationID).GetInt("draw_again");
}
float TSVManager::TiltXCount(int animationID) const {
    return AnimationsEntry(animationID).GetFloat("tilt_x_count");
}

// Searches the rows itself instead of starting with ByKey, because a missing stage gets the first
// row here. That is the first in table order, not the lowest ID: if the table starts with stage 1,
// an unknown stage 99 is raced with the values of stage 1.
const TSVManager::TSVData& TSVManager::StageDifficultyEntry(int id) const {
    for (const TSVData& row : _StageDifficultyData) {
        if (row.ID == id) return row;
    }
    // A stage row read as 0 would make the stage free of fuel and time; the first stage's values stand in.
    if (_StageDifficultyData.empty()) return ByKey(_StageDifficultyData, _StageDifficultyFileName, id);
    // FirstReport decides only whether the miss is logged; the first row is returned either way.
    if (FirstReport(_StageDifficultyFileName, id))
        engine::Log::Error(_StageDifficultyFileName + ": no row " + std::to_string(id) + "; reading row " +
                           std::to_string(_StageDifficultyData.front().ID));
    return _StageDifficultyData.front();
}

// The number is cast unchecked, so stage_mode must hold the value of a PlayModeType, and
// renumbering the enum would change what the table means. The same goes for stage_map_id and
// SceneType below.
Global::PlayModeType TSVManager::StagePlayMode(int stageID) const {
    return static_cast<Global::PlayModeType>(StageDifficultyEntry(stageID).GetInt("stage_mode"));
}
Global::SceneType TSVManager::StageSceneType(int stageID) const {
    return static_cast<Global::SceneType>(StageDifficultyEntry(stageID).GetInt("stage_map_id"));
}
float TSVManager::StageInitTime(int stageID) const {
    return StageDifficultyEntry(stageID).GetFloat("stage_starting_time");
}
float TSVManager::StageFinishDistance(int stageID) const {
    return StageDifficultyEntry(stageID).GetFloat("finish_distance");
}
// The distances and the bonuses from TimeGateBonus are matched by position: distance 0 goes with
// bonus 0. Both methods must make the same test against _StagesWithoutGates, or one list would
// come back empty and the other full. Callers have to accept an empty list as a stage without
// gates.
std::vector<float> TSVManager::TimeGatesDistances(int stageID) const {
    if (std::find(_StagesWithoutGates.begin(), _StagesWithoutGates.end(), stageID) !=
        _StagesWithoutGates.end())
        return {};
    return StageDifficultyEntry(stageID).GetFloats("timepoint_distance", kList);
}
std::vector<float> TSVManager::TimeGateBonus(int stageID) const {
    if (std::find(_StagesWithoutGates.begin(), _StagesWithoutGates.end(), stageID) !=
        _StagesWithoutGates.end())
        return {};
    return StageDifficultyEntry(stageID).GetFloats("timepoint_time", kList);
}

// Has to run after each load of the stage table and before the gate getters are used, since they
// rely on the list built here. A stage with 3 distances and 2 times goes on the list; one with
// equal counts keeps its gates.
void TSVManager::OnStageDifficultyLoaded() {
    // A reload may bring corrected rows. Without this line a stage once listed would stay without
    // gates.
    _StagesWithoutGates.clear();
    for (const TSVData& row : _StageDifficultyData) {
        const int gates = row.GetValuesCount("timepoint_distance", kList);
        const int bonuses = row.GetValuesCount("timepoint_time", kList);
        if (gates == bonuses) continue;
        engine::Log::Error(_StageDifficultyFileName + ", stage " + std::to_string(row.ID) + ": " +
                           std::to_string(gates) + " gate distances in \"timepoint_distance\" but " +
                           std::to_string(bonuses) +
                           " gate times in \"timepoint_time\"; the stage is raced without time gates");
        _StagesWithoutGates.push_back(row.ID);
    }
}
int TSVManager::GasCost(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("gas_cost");
}
// The value comes from the stage_power column, so that is the one to edit for this recommendation.
int TSVManager::StageGearRecommended(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("stage_power");
}
// Just the value 1 allows the revive; 0 and other numbers refuse it.
bool TSVManager::CanVideoRevive(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("video_continue_condition") == 1;
}
int TSVManager::ReviveHardCost(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("premium_continuation_cost");
}
int TSVManager::StageReviveTime(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("stage_additional_time");
}
int TSVManager::GetTimeOfDay(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("time_of_day");
}
int TSVManager::GetWeatherID(int stageID) const {
    return StageDifficultyEntry(stageID).GetInt("weather_stage");
}
float TSVManager::GetRotationMultiplier(int stageId) const {
    return StageDifficultyEntry(stageId).GetFloat("rotation_multiplier");
}

// Missions, stars and finish offsets are looked up with ByKey directly and do not use the
// first-row fallback of StageDifficultyEntry.
const TSVManager::TSVData& TSVManager::StageMissionsEntry(int id) const {
    return ByKey(_StageMissionsData, _StageMissionsFileName, id);
}

const TSVManager::TSVData& TSVManager::StageStarsEntry(int id) const {
    return ByKey(_StageStarsData, _StageStarsFileName, id);
}

// The row is fetched once for both the goal and the reward. The goal is a whole number here, while
// MissionWrongWay reads a float.
StageMission TSVManager::MissionOvertake(int stageID) const {
    const TSVData& row = StageMissionsEntry(stageID);
    return {StageMission::MissionType::OVERTAKE, row.GetInt("overtake_mission"),
            row.GetInt("overtake_mission_reward")};
}

StageMission TSVManager::MissionWrongWay(int stageID) const {
    const TSVData& row = StageMissionsEntry(stageID);
    return {StageMission::MissionType::WRONG_WAY, row.GetFloat("wrong_way_mission"),
            row.GetInt("wrong_way_mission_reward")};
}

// Tests the limits from three stars down, and the first one beaten decides, so the limits in a row
// must fall from three stars to one. The comparison is strict: with limits 20, 10 and 0, a
// timeLeft of 20 gives 2 stars and 0 gives none.
int TSVManager::GetStars(int stageID, float timeLeft) const {
    const TSVData& row = StageStarsEntry(stageID);
    if (timeLeft > row.GetFloat("three_time_star")) return 3;
    if (timeLeft > row.GetFloat("two_star_time")) return 2;
    if (timeLeft > row.GetFloat("one_star_time")) return 1;
    return 0;
}

// Returns the reward of that grade alone, not the sum with the lower ones: 2 stars give
// two_star_reward. A count outside 1 to 3, such as the 0 GetStars can return, gives 0 without a
// lookup.
int TSVManager::GetReward(int stageID, int starsCount) const {
    switch (starsCount) {
        case 1:
            return StageStarsEntry(stageID).GetInt("one_star_reward");
        case 2:
            return StageStarsEntry(stageID).GetInt("two_star_reward");
        case 3:
            return StageStarsEntry(stageID).GetInt("three_star_reward");
        default:
            return 0;
    }
}

// Works like GetReward on the repeat_ columns. Nothing here checks if the stage was finished
// before, so the caller has to choose between the two.
int TSVManager::GetRewardForRepeating(int stageID, int starsCount) const {
    switch (starsCount) {
        case 1:
            return StageStarsEntry(stageID).GetInt("repeat_one_star_reward");
        case 2:
            return StageStarsEntry(stageID).GetInt("repeat_two_star_reward");
        case 3:
            return StageStarsEntry(stageID).GetInt("repeat_three_star_reward");
        default:
            return 0;
    }
}

const TSVManager::TSVData& TSVManager::RubberBandingEntry(int id) const {
    return ByKey(_RubberBandingData, _RubberBandingFileName, id);
}

std::vector<int> TSVManager::GetCarsChangingFinishOffest(int stageID) const {
    return RubberBandingEntry(stageID).GetInts("bike_id", kList);
}

// bike_id and finish_move are matched by position: with "2;5;7" and "10;20;30", car 5 is at
// position 1 and gets 20, while car 4 is not listed and gets 0. If a car is listed twice, its
// first place counts.
int TSVManager::GetFinishOffset(int carID, int stageID) const {
    const TSVData& row = RubberBandingEntry(stageID);
    // Kept in a variable because found points into this vector and the subtraction below needs the
    // start of the same one.
    const std::vector<int> cars = row.GetInts("bike_id", kList);
    const auto found = std::find(cars.begin(), cars.end(), carID);
    if (found == cars.end()) return 0;
    return row.GetIntFromSplit("finish_move", static_cast<int>(found - cars.begin()), kList);
}

// Chosen by the current play mode, as in ScoreDataEntry, so these values can also change between
// two calls.
const TSVManager::TSVData& TSVManager::OneWheelDataEntry() const {
    return ByKey(_OneWheelData, _OneWheelFileName, static_cast<int>(Global::playModeType));
}

int TSVManager::OneWheelCashDistance() const {
    return OneWheelDataEntry().GetInt("one_wheel_cash_distance");
}
int TSVManager::OneWheelCashNearMiss() const {
    return OneWheelDataEntry().GetInt("one_wheel_cash_near_miss");
}
int TSVManager::OneWheelCashFast() const {
    return OneWheelDataEntry().GetInt("one_wheel_cash_fast");
}
// This column has no one_wheel_ prefix and shares its name with the one CashWrongWay reads. The
// two belong to different tables, so editing one leaves the other as it is.
int TSVManager::OneWheelCashWrongWay() const {
    return OneWheelDataEntry().GetInt("cash_wrong_way");
}
float TSVManager::OneWheelSpeedingScoreMod() const {
    return OneWheelDataEntry().GetFloat("one_wheel_speeding_score");
}
float TSVManager::OneWheelWrongWayScoreMod() const {
    return OneWheelDataEntry().GetFloat("one_wheel_wrong_way_score");
}
float TSVManager::OneWheelNearMissScoreMod() const {
    return OneWheelDataEntry().GetFloat("one_wheel_near_miss_score");
}
float TSVManager::OneWheelCooldown() const {
    return OneWheelDataEntry().GetFloat("one_wheel_cooldown");
}
float TSVManager::OneWheelMinimalSpeed() const {
    return OneWheelDataEntry().GetFloat("one_wheel_minimal_speed");
}
float TSVManager::OneWheelDuration() const {
    return OneWheelDataEntry().GetFloat("one_wheel_duration");
}
float TSVManager::OneWheelBrakingMod() const {
    return OneWheelDataEntry().GetFloat("one_wheel_braking_modif");
}
// Hands out the one_wheel_turn_angle cell as it stands, with no conversion here.
float TSVManager::OneWheelTurnMod() const {
    return OneWheelDataEntry().GetFloat("one_wheel_turn_angle");
}
