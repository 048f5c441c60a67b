/*
 * Awake reads the old saves into carsToSave and carCount in one go, then leaves the rest to the
 * Grant routine, which waits for the catalogue and the tables before it changes anything. The
 * object outlives a scene change, so the routine is not cut off by one. Both ways out, nothing
 * left to do or grant finished, set s_UpdateChecked and then destroy the object.
 */
#include "game/frame/UpdateRewards.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// Field indexes of an old save string.
enum OldField : std::size_t { kSpeed = 3, kSteering = 4, kBrake = 5, kTotalLives = 8, kOwned = 12 };

// Field `index` of a ";"-separated text as an int; a missing field or one that does not read counts as 0.
int Field(std::string_view text, std::size_t index) {
    // Each pass cuts the text behind one separator: for index 3, "Car1;0;0;2;1;1" is cut to
    // "2;1;1", and the first field of that is the answer.
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t next = text.find(CarInfo::CAR_INFO_SEPARATOR);
        if (next == std::string_view::npos) return 0;
        text.remove_prefix(next + 1);
    }
    // For the last field find returns npos, and substr then keeps the whole rest.
    text = text.substr(0, text.find(CarInfo::CAR_INFO_SEPARATOR));
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the field: "12a" stops the parse early and gives 0, and so does a value
    // too large for an int.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void UpdateRewards::Awake() {
    engine::DontDestroyOnLoad(GetObject());
    s_UpdateChecked = false;
    if (Global::IsUpdateRewarded()) {
        s_UpdateChecked = true;
        engine::Destroy(&GetObject());
        return;
    }
    auto& prefs = platform::Prefs::Current();
    for (std::size_t i = 0; i < carNames.size(); ++i) {
        const std::string save = prefs.GetString(carNames[i], "");
        if (save.empty() || Field(save, kOwned) != 1) continue;
        const int totalLives = Field(save, kTotalLives);
        // With the saves of FakeTest, Car1 has speed 2 and 2 total lives, so both flags are set;
        // Car2 has no upgrades and 1 life, so it is listed with neither.
        const bool upgraded =
            Field(save, kSpeed) > 0 || Field(save, kSteering) > 0 || Field(save, kBrake) > 0;
        carsToSave.push_back({static_cast<int>(i), totalLives > 1 || upgraded, totalLives > 1});
        ++carCount;
    }
    StartRoutine("Grant");
}

engine::Routine UpdateRewards::Grant() {
    engine::WaitUntil catalogue{[] { return CarsData::IsInitialized(); }};
    co_await catalogue;
    engine::WaitUntil tables{[] { return TSVManager::instance && !TSVManager::instance->_CarsData.empty(); }};
    co_await tables;
    const TSVManager& table = *TSVManager::instance;
    // A reference, so that the changes below land in the shared catalogue and not in a copy.
    std::vector<CarInfo>& cars = CarsData::carsInfo;
    // More old cars than the catalogue has slots unlock every slot, no more.
    carCount = std::min(carCount, static_cast<int>(cars.size()));
    // Without an owned car the changes are skipped, but the grant is still marked as done below.
    if (carCount > 0) {
        for (CarInfo& car : cars) {
            std::fill(car.colors.begin(), car.colors.end(), true);
            std::fill(car.decals.begin(), car.decals.end(), true);
            car.Save();
        }
        for (int k = 0; k < carCount; ++k) {
            // carsToSave holds at least carCount entries, as the limit above can only lower the
            // count.
            const CarInfoToSave& old = carsToSave[static_cast<std::size_t>(k)];
            CarInfo& car = cars[static_cast<std::size_t>(k)];
            // The slot is the position in the list, not the old index: owning Car3 and Car5 opens
            // slots 0 and 1.
            car.available = true;
            if (old.UnlockMaxSpeed) car.speed = table.GetSpeedUpgradesCount(k);
            if (old.UnlockExtraLives) {
                for (int slot = 0; slot < static_cast<int>(cars.size()); ++slot) {
                    if (table.GetCarModel(slot) != old.Index) continue;
                    car.speed = table.GetSpeedUpgradesCount(k);
                    car.lives = car.totalLives = table.GetLivesUpgradesCount(k) + 1;
                    car.Save();
                }
            }
            car.Save();
        }
        if (ShopManager* shop = ShopManager::instance.Get())
            shop->CreditBalance(carCount, ShopManager::hard);
        else
            VirtualCurrencyManager::CreditBalance(ShopManager::Currency(ShopManager::hard), carCount);
        // Stores the index of the last slot opened, 2 for three cars.
        platform::Prefs::Current().SetInt(Keys::car, carCount - 1);
    }
    // The grant is stored before the old saves go, so that a run stopped half-way grants again next time
    // instead of losing them.
    Global::SetRewardsGranted();
    platform::Prefs::Current().Save();
    // Deletes the saves of cars that were not owned as well.
    for (const std::string& key : carNames)
        platform::Prefs::Current().DeleteKey(key);
    platform::Prefs::Current().Save();
    s_UpdateChecked = true;
    engine::Destroy(&GetObject());
}

void UpdateRewards::FakeTest() {
    auto& prefs = platform::Prefs::Current();
    prefs.SetString("Car1", "Car1;0;0;2;1;1;5;1;2;0;0;0;1");
    prefs.SetString("Car2", "Car2;0;0;0;0;0;3;1;1;0;0;0;1");
    prefs.SetInt("MenuTutorialProgress", 2);
}

// Awake passes the text "Grant" to StartRoutine, so a rename has to change both strings.
const engine::MethodTable& UpdateRewards::Methods() const {
    static const auto table = engine::MethodTable::Of<UpdateRewards>(
        {{"Grant", &UpdateRewards::Grant}, {"FakeTest", &UpdateRewards::FakeTest}});
    return table;
}
