// The car table and the economy tables: cars, daily rewards, store products, shop, popup offers, locations,
// race cash, purchase order, fuel levels, the reward slider and the unused ad pacing table.
#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/data/TSVManager.h"

namespace {
// Separates the values packed into one table cell, as in "0;100;250".
constexpr char kList = ';';
}

// The car getters below, down to GetExtraTimeMod, fetch their row here on each call and keep no
// copy, so they follow whatever _CarsData holds at that moment.
const TSVManager::TSVData& TSVManager::CarsDataEntry(int carID) const {
    return ByKey(_CarsData, _CarsFileName, carID);
}

int TSVManager::GetCarModel(int ID) const {
    return CarsDataEntry(ID).GetInt("car_model");
}
int TSVManager::GetCarPrice(int ID) const {
    return CarsDataEntry(ID).GetInt("car_price");
}
int TSVManager::GetCarPremiumPrice(int ID) const {
    return CarsDataEntry(ID).GetInt("premium_car_price");
}
int TSVManager::GetCarOrder(int ID) const {
    return CarsDataEntry(ID).GetInt("car_order");
}
int TSVManager::GetCarLifes(int ID) const {
    return CarsDataEntry(ID).GetInt("life_amount");
}
float TSVManager::GetCarNearMissCash(int ID) const {
    return CarsDataEntry(ID).GetFloat("near_miss_cash");
}
float TSVManager::GetCarWrongWayCash(int ID) const {
    return CarsDataEntry(ID).GetFloat("wrong_way_cash");
}
float TSVManager::GetCarSpeedingCash(int ID) const {
    return CarsDataEntry(ID).GetFloat("speeding_cash");
}
float TSVManager::GetCarNearMissScore(int ID) const {
    return CarsDataEntry(ID).GetFloat("near_miss_score");
}
float TSVManager::GetCarWrongWayScore(int ID) const {
    return CarsDataEntry(ID).GetFloat("wrong_way_score");
}
float TSVManager::GetCarSpeedingScore(int ID) const {
    return CarsDataEntry(ID).GetFloat("speeding_score");
}

// speed_mod holds one factor per level, and level is the position in that list from 0: with
// "1;1.1;1.25", level 2 reads 1.25.
float TSVManager::GetCarSpeedMod(int ID, int level) const {
    return CarsDataEntry(ID).GetFloatFromSplit("speed_mod", level, kList);
}
// Asks for a position far beyond the list instead of counting it. This gives the top factor only
// if the split reader answers such a position with the last value; GetCarMaxPower depends on the
// same rule.
float TSVManager::GetCarSpeedModMax(int ID) const {
    return CarsDataEntry(ID).GetFloatFromSplit("speed_mod", 100, kList);
}

// The first value of speed_price is not an upgrade, as GetSpeedUpgradesCount also assumes, so the
// price sits one position further on: "0;100;250" holds 2 upgrades, level 0 reads 100 and level 1
// reads 250.
int TSVManager::GetSpeedUpgradePrice(int ID, int level) const {
    return CarsDataEntry(ID).GetIntFromSplit("speed_price", level + 1, kList);
}
int TSVManager::GetSpeedUpgradesCount(int carID) const {
    return CarsDataEntry(carID).GetValuesCount("speed_price", kList) - 1;
}

int TSVManager::GetCarPower(int carID, int level) const {
    return CarsDataEntry(carID).GetIntFromSplit("power", level, kList);
}
int TSVManager::GetCarMaxPower(int carID) const {
    return CarsDataEntry(carID).GetIntFromSplit("power", 100, kList);
}
int TSVManager::GetCarSteering(int ID) const {
    return CarsDataEntry(ID).GetInt("steering");
}

// colorID is a position in colours_price, so reordering that list reprices the colours; with
// "0;300;500", colour 2 costs 500.
int TSVManager::GetColorPrice(int carID, int colorID) const {
    return CarsDataEntry(carID).GetIntFromSplit("colours_price", colorID, kList);
}

// Unlike for speed and extra time, nothing is subtracted: each value of premium_life is an
// upgrade, so "5;10" means 2 upgrades, priced at levels 0 and 1.
int TSVManager::GetLivesUpgradesCount(int carID) const {
    return CarsDataEntry(carID).GetValuesCount("premium_life", kList);
}
int TSVManager::GetLifePrice(int carID, int level) const {
    return CarsDataEntry(carID).GetIntFromSplit("premium_life", level, kList);
}
// Matched with GetLifePrice by position, so premium_life and premium_life_amount must list their
// levels in the same order.
int TSVManager::GetLifeAmount(int carID, int level) const {
    return CarsDataEntry(carID).GetIntFromSplit("premium_life_amount", level, kList);
}

int TSVManager::GetExtraTimeUpgradesCount(int carID) const {
    return CarsDataEntry(carID).GetValuesCount("premium_time", kList) - 1;
}
// The level is used unshifted, unlike in GetSpeedUpgradePrice: with "0;50;80", level 0 reads 0 and
// the first counted upgrade, 50, is at level 1.
int TSVManager::GetExtraTimePrice(int carID, int level) const {
    return CarsDataEntry(carID).GetIntFromSplit("premium_time", level, kList);
}
float TSVManager::GetExtraTimeMod(int carID, int level) const {
    return CarsDataEntry(carID).GetFloatFromSplit("premium_time_amount", level, kList);
}

const TSVManager::TSVData& TSVManager::DailyRewardEntry(int day) const {
    return ByKey(_DailyRewards, _DailyRewardsFileName, day);
}

int TSVManager::DailyRewardSoft(int day) const {
    return DailyRewardEntry(day).GetInt("daily_soft");
}
int TSVManager::DailyRewardHard(int day) const {
    return DailyRewardEntry(day).GetInt("daily_hard");
}
int TSVManager::DailyRewardCarID(int day) const {
    return DailyRewardEntry(day).GetInt("daily_motor_id");
}
// The multiplier sits in the rows of the daily rewards, one key above combo: combo 0 reads the row
// of day 1 and combo 2 that of day 3.
float TSVManager::WeekMultiplier(int combo) const {
    return DailyRewardEntry(combo + 1).GetFloat("week_multiplier");
}

// Finds a store product by its text ID. Only the argument is lowered, not the table, so iap_id
// must be in lower case there or the row is not found. The first matching row wins.
const TSVManager::TSVData& TSVManager::SKUEntry(std::string_view iapID) const {
    std::string lower(iapID);
    // std::tolower is not defined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const TSVData& row : _SKUData) {
        if (row.GetString("iap_id") == lower) return row;
    }
    // The method returns a reference, so the empty row must outlive the call. The error below is
    // logged on each failed lookup, not just the first.
    static const TSVData none;
    engine::Log::Error(_SkuFileName + ": no product '" + lower + "'; reading 0");
    return none;
}

const TSVManager::TSVData& TSVManager::SKUEntry(int id) const {
    return ByKey(_SKUData, _SkuFileName, id);
}

float TSVManager::IAPPrice(std::string_view iapID) const {
    return SKUEntry(iapID).GetFloat("iap_price");
}

// inapID is a row key, the number that InapOrder returns, so its result can be passed to the
// getters below unless it is -1.
const TSVManager::TSVData& TSVManager::ShopDataEntry(int inapID) const {
    return ByKey(_ShopData, _ShopFileName, inapID);
}

int TSVManager::HardAmount(int inapID) const {
    return ShopDataEntry(inapID).GetInt("hard_amount");
}
int TSVManager::SoftAmount(int inapID) const {
    return ShopDataEntry(inapID).GetInt("soft_amount");
}
int TSVManager::LabelID(int id) const {
    return ShopDataEntry(id).GetInt("label");
}
std::string TSVManager::MoneyCostString(int inapID) const {
    return ShopDataEntry(inapID).GetString("cost_money");
}

// This test, IsNoAds and IsDoubleCashAndNoAds exclude one another. An item with both cells at 1
// matches the combined test alone, so a caller interested in double cash has to ask for both
// cases.
bool TSVManager::IsDoubleCash(int inapID) const {
    const TSVData& row = ShopDataEntry(inapID);
    return row.GetInt("double_cash") == 1 && row.GetInt("no_ads") == 0;
}
bool TSVManager::IsNoAds(int inapID) const {
    const TSVData& row = ShopDataEntry(inapID);
    return row.GetInt("no_ads") == 1 && row.GetInt("double_cash") == 0;
}
bool TSVManager::IsDoubleCashAndNoAds(int inapID) const {
    const TSVData& row = ShopDataEntry(inapID);
    return row.GetInt("double_cash") == 1 && row.GetInt("no_ads") == 1;
}
int TSVManager::SKUProduktID(int inapID) const {
    return ShopDataEntry(inapID).GetInt("sku_product_id");
}

// Compares the ID with every cell of each row, not with one column, and returns the key of the
// first row that holds it. Letter case counts, unlike for the argument of SKUEntry. The same text
// in an unrelated column would match too.
int TSVManager::InapOrder(std::string_view inap_id) const {
    for (const TSVData& row : _ShopData) {
        for (const Entry& entry : row.entries) {
            if (entry.value == inap_id) return row.ID;
        }
    }
    engine::Log::Error(_ShopFileName + ": no shop item names '" + std::string(inap_id) + "'");
    return -1;
}

// A popup row is picked by two values, so rows may share a popupOrder as long as their
// currency_type differs.
const TSVManager::TSVData& TSVManager::PopupEntry(int popupOrder, int currencyType) const {
    return ByKeyAndColumn(_PopupData, _PopupFileName, popupOrder, "currency_type", currencyType);
}

int TSVManager::PopupLabelID(int popupOrder, int currencyType) const {
    return PopupEntry(popupOrder, currencyType).GetInt("label");
}
std::string TSVManager::PopupIapID(int popupOrder, int currencyType) const {
    return PopupEntry(popupOrder, currencyType).GetString("iap_id");
}
// Joins two tables: the popup row gives the product ID, and InapOrder turns it into the key of the
// shop row naming it, or -1 if there is none.
int TSVManager::PopupPurchaseType(int popupOrder, int currencyType) const {
    return InapOrder(PopupIapID(popupOrder, currencyType));
}

const TSVManager::TSVData& TSVManager::MapsEntry(int id) const {
    return ByKey(_MapsData, _MapsFileName, id);
}

int TSVManager::MapPrice(int id) const {
    return MapsEntry(id).GetInt("map_price");
}
float TSVManager::LineWidth(int mapID) const {
    return MapsEntry(mapID).GetFloat("line_width");
}
float TSVManager::Curb(int mapID) const {
    return MapsEntry(mapID).GetFloat("curb");
}

const TSVManager::TSVData& TSVManager::CashDataEntry(int id) const {
    return ByKey(_CashData, _CashFileName, id);
}

int TSVManager::CashDistance(int stageID) const {
    return CashDataEntry(stageID).GetInt("cash_distance");
}
int TSVManager::CashNearMiss(int stageID) const {
    return CashDataEntry(stageID).GetInt("cash_near_miss");
}
int TSVManager::CashFast(int stageID) const {
    return CashDataEntry(stageID).GetInt("cash_fast");
}
int TSVManager::CashWrongWay(int stageID) const {
    return CashDataEntry(stageID).GetInt("cash_wrong_way");
}

bool TSVManager::FollowsOrder() const {
    return FirstRow(_BuyOrderData, _BuyOrderFileName).GetInt("ordered_purchases") == 1;
}

const TSVManager::TSVData& TSVManager::EnergyEntry(int id) const {
    // Rows are the capacity levels 0, 1, ... in order; a stored level past the top (an older or damaged save,
    // a shorter downloaded table) is the top level, not a tank of 0.
    const int levels = GasUpdateCount();
    // The test for levels > 0 keeps an empty table away from std::clamp, whose upper bound would
    // then be below the lower one. With 5 levels, id 7 becomes 4 and id -1 becomes 0.
    if (levels > 0 && (id < 0 || id >= levels)) {
        const int level = std::clamp(id, 0, levels - 1);
        // Has to come before id is overwritten, as FirstReport and the message need the level that
        // was asked for.
        if (FirstReport(_EnergyFileName, id))
            engine::Log::Warning(_EnergyFileName + ": no level " + std::to_string(id) + "; reading level " +
                                 std::to_string(level));
        id = level;
    }
    return ByKey(_EnergyData, _EnergyFileName, id);
}

int TSVManager::GasIdConf(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("id_conf");
}
int TSVManager::GasTimeRegen(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_time_regen");
}
int TSVManager::GasRegen(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_regen");
}
int TSVManager::GasHardCost(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_hard_cost");
}
int TSVManager::GasVideo(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_video");
}
int TSVManager::GasMaxCount(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_max_count");
}
int TSVManager::GasCostMax(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_cost_max");
}
int TSVManager::GasAddCount(int gasCapacity) const {
    return EnergyEntry(gasCapacity).GetInt("gas_add_count");
}

// The key is the gas amount passed in, and no clamp is made as in EnergyEntry, so the table needs
// a row for each amount in use.
const TSVManager::TSVData& TSVManager::AdSliderEntry(int id) const {
    return ByKey(_AdSliderData, _AdSliderFileName, id);
}

int TSVManager::BonusGas(int currentGas) const {
    return AdSliderEntry(currentGas).GetInt("bonus_gas");
}
int TSVManager::BonusHard(int currentGas) const {
    return AdSliderEntry(currentGas).GetInt("bonus_hard");
}
int TSVManager::IdStage(int currentGas) const {
    return AdSliderEntry(currentGas).GetInt("id_stage");
}
int TSVManager::CurrentGas(int) const {
    return 99;
}

// Looks up a table row by key, while GetAvailablePack(int) takes a position in _StarterPacksList;
// the two numbers need not be the same.
const TSVManager::TSVData& TSVManager::StarterPacksEntry(int ID) const {
    return ByKey(_StarterPacksData, _StarterPackFileName, ID);
}

// The ad getters take no key, as their settings all come from the table's first row.
int TSVManager::EntrySessionCounter() const {
    return FirstRow(_AdsData, _AdsFileName).GetInt("entry_session_counter");
}
int TSVManager::IngameSessionCounter() const {
    return FirstRow(_AdsData, _AdsFileName).GetInt("ingame_session_counter");
}
int TSVManager::IngameRotationStart() const {
    return FirstRow(_AdsData, _AdsFileName).GetInt("ingame_rotation_start");
}
int TSVManager::IngameRotationCounter() const {
    return FirstRow(_AdsData, _AdsFileName).GetInt("ingame_rotation_counter");
}
int TSVManager::IngameMoveForward() const {
    return FirstRow(_AdsData, _AdsFileName).GetInt("ingame_move_forward");
}
