/*
 * Decides whether a daily claim is due, rebuilds the streak and pays the reward. ShowDaily tests
 * ClaimDue and starts CheckTime, which reads the stored streak, waits for the reward tables, sets
 * the multiplier, fills the buttons and only then sets ready_. ClaimReward clears ready_, pays,
 * and stores the new count and claim time for the next check. GetReward serves both display and
 * payment, returning the amount or car index and leaving its type in bonusType.
 */
#include "game/menus/daily/DailyBonusControllerNew.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/daily/DailyBonusButtonNew.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using std::chrono::days;
using LocalTime = DateTimeText::LocalTime;

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

// Rounds down to the start of the day: 17:40 becomes 00:00 of the same day.
LocalTime Midnight(LocalTime time) {
    return std::chrono::floor<days>(time);
}

// The last claim, or nothing when there never was one.
std::optional<LocalTime> LastClaim() {
    const std::string stored = Prefs().GetString(Keys::dailyLastDate, "");
    if (stored.empty()) return std::nullopt;
    return DateTimeText::Parse(stored);
}

// Only player cars can be won: the last catalogue entry is the daily race's police car, which has no saved
// state.
bool IsPlayerCar(int index) {
    // With 10 catalogue entries, indexes 0 to 8 pass. Without a catalogue nothing does.
    return CarsData::instance && index >= 0 && index + 1 < static_cast<int>(CarsData::instance->cars.size());
}

}  // namespace

bool DailyBonusControllerNew::ClaimDue() {
    const auto last = LastClaim();
    if (!last) return true;
    const std::string activity = Prefs().GetString(Keys::lastActivity, "");
    const LocalTime now = DateTimeText::Now();
    // A last activity later than now means the clock was turned back, so no claim is due until it
    // catches up.
    if (!activity.empty() && DateTimeText::Parse(activity) > now) return false;
    // Calendar days count, not 24 hours: a claim at 23:50 allows the next one at 00:00.
    return *last < Midnight(now);
}

bool DailyBonusControllerNew::ShowDaily() {
    if (!ClaimDue()) return false;
    GetObject().SetActive(true);
    StartCheckingTime();
    return true;
}

void DailyBonusControllerNew::StartCheckingTime() {
    // Blocks claims while the streak and the multiplier are being read again.
    ready_ = false;
    StartRoutine(CheckTime(), "CheckTime");
}

engine::Routine DailyBonusControllerNew::CheckTime() {
    day = 0;
    const LocalTime today = Midnight(DateTimeText::Now());
    if (const auto last = LastClaim()) {
        // Measured from today's midnight, so a claim at any time yesterday continues the streak:
        // 18:00 yesterday is 6 hours back, 23:59 the day before is over 24. A claim made today
        // also lands in the reset, which is why ShowDaily asks ClaimDue first.
        if (today > *last && today - *last <= days{1}) {
            day = Prefs().GetInt(Keys::dailyRewardCount, 0);
        } else {
            Prefs().SetInt(Keys::dailyRewardCount, 0);
            Prefs().SetInt(Keys::dailyComboCount, 0);
        }
    }
    // Read after the reset above, so a missed day gives 0 here.
    comboCount = Prefs().GetInt(Keys::dailyComboCount, 0);
    engine::WaitUntil tablesLoaded{
        [] { return TSVManager::instance && TSVManager::instance->IsDailyRewardDataReady(); }};
    co_await tablesLoaded;
    // A week multiplier of 0.5 and a combo of 2 give 0.5 * 2 + 1 = 2; with no combo the factor is
    // 1.
    multiplier = TSVManager::instance->WeekMultiplier(0) * static_cast<float>(comboCount) + 1.0f;
    UpdateButtons();
    ready_ = true;
}

// Tries soft currency, then hard, then a car, and the first that yields something wins. Needs the
// tables loaded. Each call overwrites bonusType, so callers must read it before calling again.
int DailyBonusControllerNew::GetReward(int dayIndex) {
    const TSVManager& tables = *TSVManager::instance;
    // Buttons count from 0, the tables from 1.
    const int d = dayIndex + 1;
    bonusType = Soft;
    const int soft =
        static_cast<int>(std::nearbyint(static_cast<float>(tables.DailyRewardSoft(d)) * multiplier));
    if (soft > 0) return soft;
    bonusType = Hard;
    const int hard =
        static_cast<int>(std::nearbyint(static_cast<float>(tables.DailyRewardHard(d)) * multiplier));
    if (hard > 0) return hard;
    const int car = tables.DailyRewardCarID(d);
    if (IsPlayerCar(car)) {
        bonusType = Car;
        return car;
    }
    // A reward of 0 as soft currency keeps callers from using the number as a car index.
    engine::Log::Error("daily_rewards.txt: day " + std::to_string(d) + " gives no currency and car " +
                       std::to_string(car) + ", which cannot be won");
    bonusType = Soft;
    return 0;
}

void DailyBonusControllerNew::UpdateButtons() {
    const int count = maxDays();
    // An empty row would make the remainder below divide by zero.
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
        DailyBonusButtonNew* button = buttons[static_cast<std::size_t>(i)].Get();
        if (!button) continue;
        const int reward = GetReward(i);
        const bool car = bonusType == Car;
        if (button->rewardText)
            button->rewardText->text =
                car ? CarsData::instance->cars[static_cast<std::size_t>(reward)]->displayName
                    : ShopManager::PurchaseReward(reward, ShopManager::soft).StringAmount();
        if (button->rewardSprite) {
            button->rewardSprite->GetObject().SetActive(!car);
            if (!car && static_cast<std::size_t>(bonusType) < rewardSprites.size())
                button->rewardSprite->sprite = rewardSprites[static_cast<std::size_t>(bonusType)];
        }
        // Has to come before SetUsed, which picks the car colours by whether this picture is
        // shown.
        if (button->rewardCar) {
            button->rewardCar->GetObject().SetActive(car);
            if (car)
                button->rewardCar->sprite =
                    CarsData::instance->cars[static_cast<std::size_t>(reward)]->carSprite;
        }
        // Numbers run on across finished rows: with 7 buttons and a combo of 2, the first button
        // shows day 1 + 2 * 7 = 15.
        if (button->dayText)
            button->dayText->text = Zarn::Localization::LocalizationManager::GetText(
                "dailyRewards_day", {std::to_string(i + 1 + comboCount * count)});
        // The stored count is not cut back at the end of a row: day 9 with 7 buttons makes index 2
        // claimable and marks 0 and 1 as collected.
        const int claimable = day % count;
        button->SetUsed(i < claimable);
        // Called after SetUsed so that the claimable button's background is the one that stays.
        button->SetActive(i == claimable);
    }
}

void DailyBonusControllerNew::ClaimReward() {
    const int count = maxDays();
    if (!ready_ || count == 0) return;
    // Cleared before paying, so a second press pays nothing until CheckTime has run again.
    ready_ = false;
    const int k = day % count;
    const int reward = GetReward(k);
    if (bonusType == Car) {
        CarInfo info = CarInfo::Load(*CarsData::instance->cars[static_cast<std::size_t>(reward)]);
        info.available = true;
        info.Save();
        CarsData::carsInfo[static_cast<std::size_t>(reward)] = info;
    } else {
        // The last button of a row raises the stored combo; with 7 buttons, day 13 is index 6. The
        // current multiplier is untouched, so the raise counts from the next check on. A car on
        // that button leaves the combo alone.
        if (k == count - 1) Prefs().SetInt(Keys::dailyComboCount, comboCount + 1);
        if (ShopManager::instance)
            ShopManager::instance->CreditBalance(reward,
                                                 bonusType == Hard ? ShopManager::hard : ShopManager::soft);
    }
    Prefs().SetInt(Keys::dailyRewardCount, day + 1);
    // From here on ClaimDue answers false until the next midnight.
    Prefs().SetString(Keys::dailyLastDate, DateTimeText::Format(DateTimeText::Now()));
    if (MenuController::instance) MenuController::instance->OpenMainMenu();
}

const engine::MethodTable& DailyBonusControllerNew::Methods() const {
    static const auto table = engine::MethodTable::Of<DailyBonusControllerNew>(
        {{"ClaimReward", &DailyBonusControllerNew::ClaimReward}});
    return table;
}
