#include "game/data/CarInfo.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "game/data/TSVManager.h"
#include "game/data/TableText.h"
#include "platform/prefs/Prefs.h"

namespace {

std::string StoredText(const std::string& name) {
    return platform::Prefs::Current().GetString(name, "");
}

int ReadField(const std::vector<std::string_view>& fields, std::size_t index, int missing) {
    if (index >= fields.size()) return missing;
    return TableText::ReadInt(fields[index]).value_or(0);
}

// Saves are written with "." only, so a "," is no digit-group mark here but a sign of a damaged field.
float ReadDecimal(const std::vector<std::string_view>& fields, std::size_t index, float missing) {
    if (index >= fields.size()) return missing;
    if (fields[index].find(',') != std::string_view::npos) return 0.0f;
    return TableText::ReadFloat(fields[index]).value_or(0.0f);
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
    info.color = ReadField(fields, 0, info.color);
    info.decal = ReadField(fields, 1, info.decal);
    info.decalColor = ReadField(fields, 2, info.decalColor);
    info.speed = ReadField(fields, 3, info.speed);
    info.steer = ReadField(fields, 4, info.steer);
    info.brake = ReadField(fields, 5, info.brake);
    info.races = ReadField(fields, 6, info.races);
    info.lives = ReadField(fields, 7, info.lives);
    info.totalLives = ReadField(fields, 8, info.totalLives);
    info.extraTime = ReadField(fields, 9, info.extraTime);
    info.nearMissBonus = ReadDecimal(fields, 10, info.nearMissBonus);
    info.speedingBonus = ReadDecimal(fields, 11, info.speedingBonus);
    info.wrongWayBonus = ReadDecimal(fields, 12, info.wrongWayBonus);
    info.available = ReadField(fields, 13, info.available ? 1 : 0) == 1;
    info.displayDuration = ReadDecimal(fields, 14, info.displayDuration);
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
    return ReadField(TableText::Split(text, CAR_INFO_SEPARATOR), 13, 0) > 0 || carData.price == 0;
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
