#include "game/data/CarInfo.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "game/data/TSVManager.h"
#include "game/data/TableText.h"
#include "platform/prefs/Prefs.h"

namespace {

// Upgrade levels and lives far beyond any table; bonus multipliers far beyond any pack (1 is no bonus).
constexpr int kMaxLevel = 1000;
constexpr float kMaxBonus = 100.0f;

std::string StoredText(const std::string& name) {
    return platform::Prefs::Current().GetString(name, "");
}

// A field that is missing, damaged or outside [lowest, highest] keeps the default it was given: a 0 would
// cost the player a bought life or bonus, a wild value would break the race.
int ReadField(const std::vector<std::string_view>& fields, std::size_t index, int fallback, int lowest = 0,
              int highest = std::numeric_limits<int>::max()) {
    if (index >= fields.size()) return fallback;
    const std::optional<int> value = TableText::ReadInt(fields[index]);
    return value && *value >= lowest && *value <= highest ? *value : fallback;
}

// Saves are written with "." only, so a "," is no digit-group mark here but a sign of a damaged field.
float ReadDecimal(const std::vector<std::string_view>& fields, std::size_t index, float fallback,
                  float highest) {
    if (index >= fields.size()) return fallback;
    if (fields[index].find(',') != std::string_view::npos) return fallback;
    const std::optional<float> value = TableText::ReadFloat(fields[index]);
    return value && std::isfinite(*value) && *value >= 0.0f && *value <= highest ? *value : fallback;
}

// An index into a list of the catalogue: 0 when the list is empty.
int LastIndex(std::size_t count) {
    return count == 0 ? 0 : static_cast<int>(count - 1);
}

void AppendDecimal(std::string& text, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 7);
    text.append(buffer, result.ptr);
}

}  // namespace

CarInfo CarInfo::Defaults(const CarsData::CarData& carData) {
    CarInfo info;
    info.name = carData.name;
    info.colors.assign(carData.paintColors.size(), false);
    info.decals.assign(carData.decals.size(), false);
    if (!info.colors.empty()) info.colors[0] = true;
    if (!info.decals.empty()) info.decals[0] = true;
    info.totalLives = 1;
    info.available = carData.price == 0;
    info.nearMissBonus = info.speedingBonus = info.wrongWayBonus = 1.0f;
    const int slot = CarsData::instance ? CarsData::instance->SlotOf(carData) : -1;
    if (slot >= 0 && TSVManager::instance) {
        info.nearMissBonus = TSVManager::instance->GetCarNearMissScore(slot);
        info.speedingBonus = TSVManager::instance->GetCarSpeedingScore(slot);
        info.wrongWayBonus = TSVManager::instance->GetCarWrongWayScore(slot);
    }
    return info;
}

CarInfo CarInfo::Load(const CarsData::CarData& carData) {
    CarInfo info = Defaults(carData);
    const std::string text = StoredText(carData.name);
    if (text.empty()) return info;
    const std::vector<std::string_view> fields = TableText::Split(text, CAR_INFO_SEPARATOR);
    info.color = ReadField(fields, 0, info.color, 0, LastIndex(carData.paintColors.size()));
    info.decal = ReadField(fields, 1, info.decal, 0, LastIndex(carData.decals.size()));
    info.decalColor = ReadField(fields, 2, info.decalColor);
    info.speed = ReadField(fields, 3, info.speed, 0, kMaxLevel);
    info.steer = ReadField(fields, 4, info.steer, 0, kMaxLevel);
    info.brake = ReadField(fields, 5, info.brake, 0, kMaxLevel);
    info.races = ReadField(fields, 6, info.races);
    info.lives = ReadField(fields, 7, info.lives, 0, kMaxLevel);
    info.totalLives = ReadField(fields, 8, info.totalLives, 1, kMaxLevel + 1);
    info.extraTime = ReadField(fields, 9, info.extraTime, 0, kMaxLevel);
    info.nearMissBonus = ReadDecimal(fields, 10, info.nearMissBonus, kMaxBonus);
    info.speedingBonus = ReadDecimal(fields, 11, info.speedingBonus, kMaxBonus);
    info.wrongWayBonus = ReadDecimal(fields, 12, info.wrongWayBonus, kMaxBonus);
    info.available = ReadField(fields, 13, info.available ? 1 : 0) == 1;
    info.displayDuration = ReadDecimal(fields, 14, info.displayDuration, std::numeric_limits<float>::max());
    constexpr std::size_t kFlags = 15;
    // A text that stops before the flags keeps the default paint and decal; one that has room for them
    // reads every flag it lacks as not bought.
    if (fields.size() < kFlags) return info;
    const std::size_t colorCount = info.colors.size();
    for (std::size_t i = 0; i < colorCount; ++i)
        info.colors[i] = ReadField(fields, kFlags + i, 0) == 1;
    for (std::size_t j = 0; j < info.decals.size(); ++j) {
        info.decals[j] = ReadField(fields, kFlags + colorCount + j, 0) == 1;
    }
    return info;
}

bool CarInfo::IsAvailable(const CarsData::CarData& carData) {
    const std::string text = StoredText(carData.name);
    if (text.empty()) return carData.price == 0;
    return ReadField(TableText::Split(text, CAR_INFO_SEPARATOR), 13, 0, std::numeric_limits<int>::min()) >
               0 ||
           carData.price == 0;
}

std::string CarInfo::ToSaveText() const {
    std::string text;
    for (int value : {color, decal, decalColor, speed, steer, brake, races, lives, totalLives, extraTime}) {
        text += std::to_string(value);
        text += CAR_INFO_SEPARATOR;
    }
    for (float value : {nearMissBonus, speedingBonus, wrongWayBonus}) {
        AppendDecimal(text, value);
        text += CAR_INFO_SEPARATOR;
    }
    text += available ? '1' : '0';
    text += CAR_INFO_SEPARATOR;
    AppendDecimal(text, displayDuration);
    for (bool bought : colors) {
        text += CAR_INFO_SEPARATOR;
        text += bought ? '1' : '0';
    }
    for (bool bought : decals) {
        text += CAR_INFO_SEPARATOR;
        text += bought ? '1' : '0';
    }
    return text;
}

void CarInfo::Save() const {
    platform::Prefs::Current().SetString(name, ToSaveText());
}
