/*
 * Settles a finished stage race: it works out the stars, pays the money and then unlocks the
 * buttons. OnEnable does the whole settlement in order, with the star reward first, then
 * GrantRewards adding the missions, then SetNewMoney crediting the sum. totalMoneyCount carries
 * the amount through these steps and on to DoubleMoney, while scorePhase tells Update when to show
 * the buttons and when Escape may leave.
 */
#include "game/race/StageSummary.h"

#include <string>

#include "engine/input/Input.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/CarMath.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/RaceTexts.h"
#include "game/race/ResultWindow.h"
#include "game/race/StageController.h"

namespace {

constexpr int kSoft = 0;

void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

const engine::MethodTable& StageSummary::Methods() const {
    static const auto table = engine::MethodTable::Of<StageSummary>({
        {"Show", &StageSummary::Show},
        {"DoubleMoney", &StageSummary::DoubleMoney},
    });
    return table;
}

void StageSummary::Show() {
    GetObject().SetActive(true);
}

void StageSummary::OnEnable() {
    // The object can be enabled more than once; the flag keeps a later showing from paying the
    // same result again.
    if (paid_) return;
    paid_ = true;
    const GameController* race = GameController::instance;
    const TSVManager* tables = TSVManager::instance.Get();
    const int stage = StageController::s_currentStageID;
    won = race && race->StageWon();
    SetText(message, RaceTexts::Get(won ? "race_success" : "race_failed"));
    stars = tables && race ? tables->GetStars(stage, race->TimeLeft()) : 0;
    if (stars > 0 && tables) {
        // Read before SetStars below stores the new result, since the comparison needs the earlier
        // one. With 1 star stored, earning 3 pays the full reward for 3; with 3 stored, earning 2
        // pays the repeat reward.
        const int stored = StarsController::GetStars(stage);
        totalMoneyCount =
            stored < stars ? tables->GetReward(stage, stars) : tables->GetRewardForRepeating(stage, stars);
    }
    StarsController::SetStars(stage, stars);
    if (StarsController* shown = _Stars.Get()) shown->ShowStars(stage, stars);
    SetText(starsText, std::to_string(stars) + " / 3");
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    SetText(doubleVideoText, std::to_string(2 * totalMoneyCount));
    GrantRewards();
    SetNewMoney();
    if (doubleVideoButton) doubleVideoButton->SetActive(totalMoneyCount > 0);
}

void StageSummary::GrantRewards() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!car) return;
    StageController::Stage& stage = StageController::Current();
    // Only the missions the stage has: a missing mission's condition of 0 is reached by anyone.
    for (StageMission* mission : stage.AvailableMissions()) {
        // Uses the race's own totals, not the mission's capped progress; the wrong-way distance is
        // rounded as it is for the mission line.
        const int value = mission->_Type == StageMission::MissionType::OVERTAKE
                              ? car->overTaked
                              : CarMath::RoundToEven(race->wrongWayDistance);
        const int reward = mission->CheckAndGetReward(value);
        // The same test as in CheckAndGetReward, so a mission is counted as done even if its
        // reward is 0.
        if (value >= mission->_Condition) ++missionsDone;
        missionsReward += reward;
        totalMoneyCount += reward;
    }
}

void StageSummary::SetNewMoney() {
    // Credits stars and missions in one sum, so it has to come after GrantRewards.
    RaceServices::CreditBalance(totalMoneyCount, kSoft);
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    SetText(totalMoney, std::to_string(totalMoneyCount));
    scorePhase = ScorePhase::afterCounting;
}

void StageSummary::DoubleMoney() {
    // One stage result doubles once, whether by video, purchase or owned double cash.
    if (doubled_) return;
    doubled_ = true;
    // The single amount was credited by SetNewMoney, so adding it once more makes the double. The
    // total is doubled only afterwards: 500 is credited a second time and then shown as 1000.
    RaceServices::CreditBalance(totalMoneyCount, kSoft);
    scorePhase = ScorePhase::afterCounting;
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    totalMoneyCount *= 2;
    SetText(totalMoney, std::to_string(totalMoneyCount));
    SetText(doubleVideoText, std::to_string(2 * totalMoneyCount));
}

void StageSummary::Update() {
    // Money changes only set the phase; the buttons appear on the next Update. Returning here
    // keeps an Escape press in that same frame from leaving the window.
    if (scorePhase == ScorePhase::afterCounting) {
        for (const auto& button : buttons)
            if (button) button->SetActive(true);
        scorePhase = ScorePhase::none;
        return;
    }
    if (scorePhase != ScorePhase::none || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const GameInterface* display = GameInterface::instance;
    // While the loading window is showing, a scene change is already under way, so Escape is
    // ignored.
    if (display && display->loadingWindow && display->loadingWindow->ActiveInHierarchy()) return;
    if (ResultWindow* window = GetObject().GetComponentInChildren<ResultWindow>()) window->Garage();
}
