/*
 * Keeps the player's stored state, such as fuel, counters, scores and settings, behind functions
 * that read the preferences afresh when called. RemoveFuel, SetFuelToFull and SetFuelCapacity all
 * go through SetFuel, which adds an amount, caps the sum at the size for the current capacity
 * level and updates the refill timer on screen. Sizes, costs and refill times come from
 * TSVManager's tables, so its instance must exist before the functions that use them are called.
 */
#include "game/frame/Global.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "game/data/CarsData.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/DateTimeText.h"
#include "game/menus/MenuController.h"
#include "game/race/GameInterface.h"
#include "game/race/StageController.h"
#include "game/services/notifications/Notifications.h"
#include "game/services/rater/SessionInfo.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

// Stored counters and scores stop at the ends of their type: a wrapped count would read as a first launch
// or a negative score.
int SaturatingAdd(int stored, int amount) {
    const std::int64_t sum = std::int64_t{stored} + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float SaturatingAdd(float stored, float amount) {
    const float sum = stored + amount;
    if (std::isfinite(sum)) return sum;
    // Not-a-number comes from a bad stored value, a bad amount or two opposite infinities; a
    // finite stored score survives it, anything else restarts at 0.
    if (std::isnan(sum)) return std::isfinite(stored) ? stored : 0.0f;
    return sum > 0.0f ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
}

bool InMainMenu() {
    // HasCurrent must come first, since it guards the call to Current.
    return engine::Engine::HasCurrent() && engine::Engine::Current().Scenes().ActiveScene().buildIndex == 1;
}

}  // namespace

std::string_view Global::Name(SceneType scene) {
    switch (scene) {
        case suburbs:
            return "suburbs";
        case desert:
            return "desert";
        case snow:
            return "snow";
        case night_city:
            return "night_city";
    }
    return "";
}

int Global::CurrentFuel() {
    return Prefs().GetInt(Keys::fuel, defaultFuel);
}

int Global::MaxGasSize() {
    return TSVManager::instance->GasMaxCount(FuelCapacity());
}

bool Global::isUnlimited() {
    return Prefs().GetInt(Keys::unlimitedGas, 0) > 0;
}

bool Global::IsEnoughFuel() {
    if (isUnlimited()) return true;
    const std::int64_t cost = TSVManager::instance->GasCost(StageController::s_currentStageID);
    // A balance equal to the cost is enough: 5 fuel against a cost of 5 leaves 0 and passes.
    return std::int64_t{Prefs().GetInt(Keys::fuel, 15)} - cost >= 0;
}

// Takes a change, not a new level: with 10 stored and a maximum of 15, SetFuel(10) stores 15 and
// SetFuel(-4) stores 6. With unlimited fuel nothing is written.
void Global::SetFuel(int fuelToSet) {
    if (isUnlimited()) return;
    // In 64 bits: a large refill added to a large stored amount must not wrap round to a small or negative
    // sum.
    const std::int64_t next = std::int64_t{CurrentFuel()} + fuelToSet;
    const int max = MaxGasSize();
    if (next >= max) {
        Prefs().SetInt(Keys::fuel, max);
        Notifications::RemoveNotification(Notifications::FuelFullId);
        if (InMainMenu()) {
            if (MenuController* menu = MenuController::instance) {
                menu->TimerSlideOut();
                menu->TimerStop();
            }
        } else if (GameInterface* display = GameInterface::instance) {
            display->GasTimerStop();
        }
        return;
    }
    // The upper end needs no check because next is below max, itself an int.
    const std::int64_t lowest = std::numeric_limits<int>::min();
    Prefs().SetInt(Keys::fuel, static_cast<int>(next < lowest ? lowest : next));
    if (InMainMenu() && MenuController::instance) MenuController::instance->TimerSlideIn();
}

void Global::RemoveFuel(int fuelCost) {
    if (ConfigurationManager::Instancce().configuration.fuelAvailable) SetFuel(-fuelCost);
}

void Global::SetFuelToFull() {
    // Adding the maximum to a stored amount of 0 or more reaches the cap in SetFuel, whatever was
    // there.
    SetFuel(MaxGasSize());
}

int Global::TimeToRefill() {
    return Prefs().GetInt(Keys::timeToRefill, TSVManager::instance->GasTimeRegen(FuelCapacity()));
}

void Global::SetTimeToRefill(int minutes) {
    Prefs().SetInt(Keys::timeToRefill, minutes);
}

int Global::FuelCapacity() {
    return Prefs().GetInt(Keys::fuelCapacity, 0);
}

void Global::SetFuelCapacity(int level) {
    // Must be stored first: MaxGasSize reads the level back, so filling before this would use the
    // old size.
    Prefs().SetInt(Keys::fuelCapacity, level);
    SetFuelToFull();
}

int Global::ShowAdSliderGasOrHard() {
    return Prefs().GetInt(Keys::adSlider, 0);
}

void Global::SetShowAdSliderGasOrHard(int value) {
    Prefs().SetInt(Keys::adSlider, value);
}

void Global::SetFuelTest() {
    // Writes straight to storage, past the cap and the unlimited check in SetFuel.
    Prefs().SetInt(Keys::fuel, 15);
}

bool Global::IsFuel() {
    return Prefs().GetInt(Keys::fuel, 15) != 0;
}

int Global::RacesPlayed() {
    return Prefs().GetInt(Keys::racesPlayed, 0);
}

void Global::IncreaseRacesPlayed() {
    Prefs().SetInt(Keys::racesPlayed, SaturatingAdd(RacesPlayed(), 1));
    SessionInfo::GameCounter = SaturatingAdd(SessionInfo::GameCounter, 1);
}

int Global::SessionsCount() {
    return Prefs().GetInt(Keys::sessionsCount, 0);
}

void Global::IncreaseSessionCount() {
    Prefs().SetInt(Keys::sessionsCount, SaturatingAdd(SessionsCount(), 1));
}

bool Global::CanShowAds() {
    return Prefs().GetInt(Keys::noAds, 0) == 0 && Prefs().GetInt(Keys::doubleMoneyNoAds, 0) == 0;
}

bool Global::IsUpdateRewarded() {
    return Prefs().GetInt("updateRewarded", 0) == 1;
}

void Global::SetRewardsGranted() {
    Prefs().SetInt("updateRewarded", 1);
}

void Global::SetLastActivity() {
    const DateTimeText::LocalTime now = DateTimeText::Now();
    const std::string stored = Prefs().GetString(Keys::lastActivity, "");
    // A device clock set back leaves the later time in place, so the daily bonus cannot be claimed again
    // early.
    if (!stored.empty() && now <= DateTimeText::Parse(stored)) return;
    // Also reached when the stored text does not parse, since that reads as the earliest date.
    Prefs().SetString(Keys::lastActivity, DateTimeText::Format(now));
}

std::string Global::FavouriteCarName() {
    // The default of -1 fails the range check below, so a player without a favourite gets "None".
    const int index = Prefs().GetInt(Keys::favouriteCarIndex, -1);
    const CarsData* catalogue = CarsData::instance.Get();
    if (index < 0 || !catalogue || static_cast<std::size_t>(index) >= catalogue->cars.size()) return "None";
    const auto& car = catalogue->cars[static_cast<std::size_t>(index)];
    return car ? car->displayName : "None";
}

void Global::UpdateScore(const std::string& key, int score) {
    // With nothing stored the record counts as 0, so a score of 0 or less is not written.
    if (score > Prefs().GetInt(key, 0)) Prefs().SetInt(key, score);
}

void Global::UpdateScore(const std::string& key, float score) {
    if (score > Prefs().GetFloat(key, 0.0f)) Prefs().SetFloat(key, score);
}

void Global::AddToScore(const std::string& key, int score) {
    Prefs().SetInt(key, SaturatingAdd(Prefs().GetInt(key, 0), score));
}

void Global::AddToScore(const std::string& key, float score) {
    Prefs().SetFloat(key, SaturatingAdd(Prefs().GetFloat(key, 0.0f), score));
}

bool Global::GetFPP() {
    // 0, also the default, follows the configuration; 1 forces true and other values force false.
    switch (Prefs().GetInt(Keys::camFPPorTPP, 0)) {
        case 0:
            return ConfigurationManager::Instancce().configuration.defaultCameraFpp;
        case 1:
            return true;
        default:
            return false;
    }
}

float Global::GetHostkitSpeed(float speed) {
    // A speed of 100 gives about 37.
    return speed * 1.33f * 0.278f;
}

float Global::GetScreenRatio() {
    const int height = engine::Screen::Height();
    // The test avoids dividing by a height of 0, for which the ratio is 1.
    return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

int Global::GetLanguage() {
    return Prefs().GetInt(Keys::currentLanguage, 1);
}

void Global::SetLanguage(int language) {
    Prefs().SetInt(Keys::currentLanguage, language);
}
