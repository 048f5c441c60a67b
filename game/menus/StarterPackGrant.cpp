/*
 * Grants everything a bought pack contains, in one pass: the car and its bonuses, the two flags,
 * the currency, and finally the end of the offer. Car and flags go straight to the stored
 * preferences, currency goes through ShopManager, and the banner is closed through Hide when it
 * shows this very pack.
 */
#include <algorithm>

#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/StarterPack.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

}  // namespace

// The argument may refer to _Pack itself, so it must not be read once Hide or the reset at the end
// has cleared _Pack.
void StarterPack::PackBought(const TSVManager::StarterPack& pack) {
    auto& prefs = platform::Prefs::Current();
    // Holds the ID plus one, unlike lastPackId, which holds the ID itself: pack 2 stores 3 here.
    prefs.SetInt(Keys::shownPackId, pack.ID + 1);

    CarsData* catalogue = CarsData::instance.Get();
    const bool validCar = catalogue != nullptr && pack.CarOrder >= 0 &&
                          pack.CarOrder < static_cast<int>(catalogue->cars.size()) &&
                          catalogue->cars[pack.CarOrder];
    // Without a valid car the rest of the pack is still granted.
    if (validCar) {
        CarInfo car = CarInfo::Load(*catalogue->cars[pack.CarOrder]);
        // An owned car gains the pack's values on top of its own, a new one starts from a base of
        // 1. With 2 extra lives and a bonus of 0.5, a new car gets 3 lives and 1.5, while an owned
        // car with 3 lives and 1.5 goes to 5 and 2.0.
        if (car.available) {
            car.totalLives += pack.ExtraLife;
            car.nearMissBonus += pack.NearMissBonus;
            car.wrongWayBonus += pack.WrongWayBonus;
            car.speedingBonus += pack.SpeedingBonus;
        } else {
            car.available = true;
            car.totalLives = pack.ExtraLife + 1;
            car.nearMissBonus = pack.NearMissBonus + 1.0f;
            car.wrongWayBonus = pack.WrongWayBonus + 1.0f;
            car.speedingBonus = pack.SpeedingBonus + 1.0f;
        }
        car.Save();
        // Keeps the list in memory equal to the saved state; it may be shorter than the catalogue.
        if (pack.CarOrder < static_cast<int>(CarsData::carsInfo.size()))
            CarsData::carsInfo[pack.CarOrder] = car;
        prefs.SetInt(Keys::car, pack.CarOrder);
    }

    // The flags only switch on: a pack's value above 0 is stored as 1, and a player who owns both already
    // keeps them as they are.
    if (prefs.GetInt(Keys::doubleMoneyNoAds, 0) != 1) {
        const bool noAds = prefs.GetInt(Keys::noAds, 0) == 0;
        const bool doubleMoney = prefs.GetInt(Keys::doubleMoney, 0) == 0;
        if (noAds) prefs.SetInt(Keys::noAds, pack.NoAds > 0 ? 1 : 0);
        if (doubleMoney) prefs.SetInt(Keys::doubleMoney, pack.DoubleCash > 0 ? 1 : 0);
    }
    prefs.Save();

    if (ShopManager* shop = ShopManager::instance.Get()) {
        shop->CreditBalance(pack.CashAmount, ShopManager::soft);
        shop->CreditBalance(pack.HardAmount, ShopManager::hard);
    }
    if (MenuController* menu = MenuController::instance) menu->UpdateMoney();
    // The banner ends the offer it shows; a pack bought any other way is recorded as ended all the same.
    if (StarterPack* banner = Instance.Get(); banner && _Pack && _Pack->ID == pack.ID) {
        banner->Hide();
    } else {
        // The larger ID wins, so buying an older pack never moves the record back: with 5 stored,
        // pack 3 leaves 5.
        prefs.SetInt(Keys::lastPackId, std::max(prefs.GetInt(Keys::lastPackId, 0), pack.ID));
        // With no banner to call Hide, the bought pack has to be taken off offer here.
        if (_Pack && _Pack->ID == pack.ID) _Pack.reset();
    }
}
