/*
 * Enabling the window turns the player's near misses into cash, credits it as soft currency and
 * fills the texts, once per instance. The next update reveals the button, and after that Escape
 * opens the garage unless the loading window is showing.
 */
#include "game/race/ResultBonusWindow.h"

#include <string>

#include "engine/input/Input.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
constexpr int kSoft = 0;

void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

const engine::MethodTable& ResultBonusWindow::Methods() const {
    static const auto table =
        engine::MethodTable::Of<ResultBonusWindow>({{"Show", &ResultBonusWindow::Show}});
    return table;
}

int ResultBonusWindow::DailyCash(int nearMisses) {
    const platform::Prefs& prefs = platform::Prefs::Current();
    // Worked out in 64 bits and capped at the int maximum below. With a daily reward of 50, 10
    // near misses give 500, stored double money makes it 1000, and the night city 2000.
    long long cash = static_cast<long long>(nearMisses) * Global::dailyReward;
    // Holding both keys still doubles only once.
    if (prefs.GetInt(Keys::doubleMoney, 0) == 1 || prefs.GetInt(Keys::doubleMoneyNoAds, 0) == 1) cash *= 2;
    if (Global::sceneType == Global::night_city) cash *= 2;
    return static_cast<int>(cash > 2147483647LL ? 2147483647LL : cash);
}

void ResultBonusWindow::Show() {
    GetObject().SetActive(true);
}

void ResultBonusWindow::OnEnable() {
    // The flag outlives hiding the window, so enabling it again neither pays nor counts again.
    if (paid_) return;
    paid_ = true;
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    // Without a race or a car the window still opens and pays 0.
    const int nearMisses = car ? car->overTaked : 0;
    SetText(overtakes, std::to_string(nearMisses));
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    totalMoneyCount = DailyCash(nearMisses);
    RaceServices::ShowInGameInterstitial("trigger_interstitial");
    RaceServices::CreditBalance(totalMoneyCount, kSoft);
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    SetText(totalMoney, std::to_string(totalMoneyCount));
    scorePhase = ScorePhase::afterCounting;
}

void ResultBonusWindow::Update() {
    if (scorePhase == ScorePhase::afterCounting) {
        if (button) button->SetActive(true);
        scorePhase = ScorePhase::none;
        // Leaves Escape unread in the frame that reveals the button.
        return;
    }
    if (scorePhase != ScorePhase::none || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    GameInterface* display = GameInterface::instance;
    if (!display) return;
    if (display->loadingWindow && display->loadingWindow->ActiveInHierarchy()) return;
    display->OpenGarage();
}
