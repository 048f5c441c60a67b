/*
 * Shows the figures of a finished race and pays its cash. Start saves a new high score, fills the
 * texts and works out the amounts, then sets the phase that lets Update begin. Update counts one
 * column at a time, then the total, and only at the end of that credits the money and shows the
 * buttons. Until Start has set a phase, Update does nothing.
 */
#include "game/race/ScoreWindow.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/ResultWindow.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using Phase = ScoreWindow::ScorePhase;
constexpr int kSoft = 0;
// Metres per cash, cash per near miss, per second above 100 km/h and per second on the wrong side.
constexpr ResultWindow::CashRates kRates{10, 15, 0, 1};
constexpr float kOver100Factor = 0.6f;

void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string Whole(float value) {
    // Truncation keeps a running count from showing an amount before it is reached: 99.9 shows as
    // 99.
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

void ScoreWindow::Start() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!race || !car) return;
    const long long score = static_cast<long long>(std::trunc(race->score));
    // Stays null in a mode other than these three, and then no high score is kept.
    const char* key = nullptr;
    if (Global::playModeType == Global::one_line) key = Keys::scoreOneWay;
    if (Global::playModeType == Global::two_line) key = Keys::scoreTwoWay;
    if (Global::playModeType == Global::daily_race) key = Keys::scoreTime;
    platform::Prefs& prefs = platform::Prefs::Current();
    // The score is compared at full width and cut to the largest int only for storing.
    if (key && score > prefs.GetInt(key, 0))
        prefs.SetInt(key, static_cast<int>(std::min(score, 2147483647LL)));

    SetText(scoreText, std::to_string(score));
    SetText(overallDistance, Whole(race->distanceTravelled) + " m");
    SetText(over100, GameInterface::FormatNumber(race->over100Time, 7) + " s");
    SetText(overtakes, std::to_string(car->overTaked));
    SetText(wrongWay, GameInterface::FormatNumber(race->oppositeDirectionTime, 7) + " s");
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));

    // The time above 100 km/h goes in as zero because its factor is a fraction, which is applied
    // separately below: 25 s at 0.6 make 15.
    const ResultWindow::Cash cash = ResultWindow::RaceCash(
        kRates, {race->distanceTravelled, car->overTaked, 0.0f, race->oppositeDirectionTime});
    overallDistanceMoneyCount = cash.distance;
    overtakesMoneyCount = cash.overtakes;
    over100MoneyCount = static_cast<int>(std::trunc(race->over100Time * kOver100Factor));
    wrongWayMoneyCount = cash.wrongWay;
    // Adding the already truncated columns makes the total match the amounts the player sees.
    totalMoneyCount =
        overallDistanceMoneyCount + overtakesMoneyCount + over100MoneyCount + wrongWayMoneyCount;
    scorePhase = Phase::overallDistance;
}

void ScoreWindow::Update() {
    const float step = speed * engine::Time::DeltaTime();
    const auto count = [step, this](float& current, int total, const engine::Ref<engine::TextMesh>& text) {
        // The cap stops a large step from overshooting. At a speed of 100 and a frame of 0.02 s a
        // column grows by 2, so 120 takes 60 frames; a column of zero is finished in its first
        // frame.
        current = std::min(current + step, static_cast<float>(total));
        SetText(text, Whole(current));
        return current >= static_cast<float>(total);
    };
    switch (scorePhase) {
        case Phase::overallDistance:
            if (count(overallDistanceCurr, overallDistanceMoneyCount, overallDistanceMoney))
                scorePhase = Phase::overtakes;
            break;
        case Phase::overtakes:
            if (count(overtakesCurr, overtakesMoneyCount, overtakesMoney)) scorePhase = Phase::over100;
            break;
        case Phase::over100:
            if (count(over100Curr, over100MoneyCount, over100Money)) scorePhase = Phase::wrongWay;
            break;
        case Phase::wrongWay:
            if (count(wrongWayCurr, wrongWayMoneyCount, wrongWayMoney)) {
                scorePhase = Phase::totalMoney;
                // The total takes kCoinSoundSeconds to count whatever its size. The step of this
                // frame is already computed, so the new speed applies from the next one.
                speed = static_cast<float>(totalMoneyCount) / ResultWindow::kCoinSoundSeconds;
            }
            break;
        case Phase::totalMoney:
            if (!count(totalMoneyCurr, totalMoneyCount, totalMoney)) break;
            RaceServices::CreditBalance(totalMoneyCount, kSoft);
            SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
            for (const auto& button : buttons)
                if (button) button->SetActive(true);
            // Leaving the phase here is what makes the payment happen once.
            scorePhase = Phase::none;
            break;
        case Phase::none:
            break;
    }
}
