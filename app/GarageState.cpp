// The script's `state` fields of the garage, the car in the race, the daily bonus and the settings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ScriptState.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/daily/DailyBonusControllerNew.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

std::string Member(const std::string& name, const std::string& value) {
    return "\"" + name + "\":" + value;
}

std::string Fraction(float value) {
    return ScriptState::Number(static_cast<long long>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100.0f)));
}

// The car raced next (stored "car") as the garage shows it.
std::string Car() {
    if (!CarsData::instance || CarsData::carsInfo.empty()) return "null";
    const int index =
        std::clamp(Prefs().GetInt(Keys::car, 0), 0, static_cast<int>(CarsData::carsInfo.size()) - 1);
    const CarInfo& car = CarsData::carsInfo[static_cast<std::size_t>(index)];
    return "{" + Member("index", ScriptState::Number(index)) + "," +
           Member("name",
                  ScriptState::Text(CarsData::instance->cars[static_cast<std::size_t>(index)]->displayName)) +
           "," + Member("speed", ScriptState::Number(car.speed)) + "," +
           Member("lives", ScriptState::Number(car.lives)) + "," +
           Member("extraTime", ScriptState::Number(car.extraTime)) + "," +
           Member("paint", ScriptState::Number(car.color)) + "," +
           Member("decal", ScriptState::Number(car.decal)) + "}";
}

// "#rrggbb".
std::string Hex(const engine::Color& color) {
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

// The player's car of the race running or loading, as the race built it from the saved car: the catalogue
// index, its top speed (km/h, the last gear's), and the paint and decal picture its body shows.
std::string RaceCar() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!car) return "null";
    const engine::MeshRenderer* body =
        car->bodyRenderers.empty() ? nullptr : car->bodyRenderers.front().Get();
    const engine::Material* material = body ? body->SharedMaterial() : nullptr;
    const auto decal = material ? material->GetTexture("_DecalTex") : nullptr;
    return "{" + Member("index", ScriptState::Number(PlayerCarControl::carID)) + "," +
           Member("maxSpeed", ScriptState::Number(std::lround(car->MaxSpeed()))) + "," +
           Member("paint", material ? ScriptState::Text(Hex(material->GetColor("_Color"))) : "null") + "," +
           Member("decal", ScriptState::TextOrNull(decal ? decal->name : std::string())) + "}";
}

std::string Daily() {
    return "{" + Member("day", ScriptState::Number(Prefs().GetInt(Keys::dailyRewardCount, 0))) + "," +
           Member("combo", ScriptState::Number(Prefs().GetInt(Keys::dailyComboCount, 0))) + "," +
           Member("claimable", ScriptState::Bool(DailyBonusControllerNew::ClaimDue())) + "}";
}

// Volumes, density and weather in percent; quality as its notch.
std::string Settings() {
    return "{" + Member("steering", ScriptState::Number(Prefs().GetInt(Keys::steering, 0))) + "," +
           Member("throttle", ScriptState::Number(Prefs().GetInt(Keys::acceleration, 0))) + "," +
           Member("music", Fraction(Prefs().GetFloat(Keys::musicValue, 0.5f))) + "," +
           Member("effects", Fraction(Prefs().GetFloat(Keys::soundValue, 0.5f))) + "," +
           Member("quality", ScriptState::Number(Prefs().GetInt(Keys::graphics, 0))) + "," +
           Member("density", Fraction(Prefs().GetFloat(Keys::traffic, 0.5f))) + "," +
           Member("weather", ScriptState::Number(Prefs().GetInt(Keys::fxEnabled, 1))) + "}";
}

const ScriptStateField car("car", Car);
const ScriptStateField daily("daily", Daily);
const ScriptStateField raceCar("raceCar", RaceCar);
const ScriptStateField settings("settings", Settings);

}  // namespace
