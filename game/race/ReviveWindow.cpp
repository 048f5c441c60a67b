/*
 * Runs the offer to continue a race that has ended. Show chooses between the offer and the result
 * window, then starts Countdown, which ends in SkipRevive unless a revive stops it first. The
 * currency, video and lesson routes meet in ExecuteRevive, which puts the race into a paused reset
 * state and passes ResetCar to the display's counting as the callback that releases it. The
 * singletons used on the way are looked up afresh in each method and checked for null.
 */
#include "game/race/ReviveWindow.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/BayController.h"
#include "game/race/CarCamera.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/RaceTexts.h"
#include "game/race/StageController.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr float kStepSeconds = 0.1f;
constexpr int kHard = 1;

GameController* Race() {
    return GameController::instance;
}

PlayerCarControl* Car() {
    GameController* race = Race();
    return race ? race->playerObj.Get() : nullptr;
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int StageID() {
    return StageController::s_currentStageID;
}

}  // namespace

const engine::MethodTable& ReviveWindow::Methods() const {
    // StartRoutine and StopRoutine find Countdown by its string, so a renamed method needs its
    // entry here and those calls changed together. The cast picks the Show overload without
    // arguments.
    static const auto table = engine::MethodTable::Of<ReviveWindow>({
        {"Show", static_cast<void (ReviveWindow::*)()>(&ReviveWindow::Show)},
        {"HardRevive", &ReviveWindow::HardRevive},
        {"VideoRevive", &ReviveWindow::VideoRevive},
        {"TutorialRevieve", &ReviveWindow::TutorialRevieve},
        {"Hide", &ReviveWindow::Hide},
        {"ResetCar", &ReviveWindow::ResetCar},
        {"Countdown", &ReviveWindow::Countdown},
    });
    return table;
}

void ReviveWindow::Show() {
    Show(5.0f);
}

void ReviveWindow::Show(float duration) {
    // This runs before the check for an open window, so a repeated Show still switches the
    // collider off and detaches the camera.
    if (PlayerCarControl* car = Car()) {
        if (car->carCollider) car->carCollider->SetEnabled(false);
        if (GameController* race = Race(); race && race->carCamera)
            race->carCamera->GetTransform().SetParent(nullptr, true);
    }
    if (GetObject().ActiveSelf()) return;
    GameController* race = Race();
    GameInterface* display = GameInterface::instance;
    // A story stage already won, or a revive already used up, leads straight to the results
    // without opening the offer.
    if ((Global::isStoryMode && race && race->StageWon()) || !s_CanRevive) {
        if (display) display->OpenResultWindow();
        return;
    }
    // The number of steps is fixed, so a longer offer stretches each step: a duration of 10 gives
    // a scale of 2, steps of 0.2 s and a count that still shows 5 down to 0.
    _TimeScale = duration / 5.0f;
    const bool lesson = race && race->tutorial && platform::Prefs::Current().GetInt(kFirstTutEnd, 0) != 1;
    const TSVManager* tables = TSVManager::instance.Get();
    if (lesson) {
        SetShown(_TutorialRevive, true);
        SetShown(_HardRevive, false);
        SetShown(_VideoRevive, false);
    } else {
        SetShown(_TutorialRevive, false);
        SetShown(_HardRevive, true);
        if (_HardPrice && tables) _HardPrice->text = std::to_string(tables->ReviveHardCost(StageID()));
        // Outside story mode the stage has no say. In story mode the tables must allow it, and
        // without tables the video is not offered.
        const bool stageAllows = !Global::isStoryMode || (tables && tables->CanVideoRevive(StageID()));
        SetShown(_VideoRevive,
                 platform::Device::IsConnected() && RaceServices::IsRewardedVideoCached() && stageAllows);
    }
    GetObject().SetActive(true);
    StartRoutine("Countdown");
}

engine::Routine ReviveWindow::Countdown() {
    stepsLeft_ = kCountdownSteps;
    _IsCounterPaused = false;
    // Whole steps, so that the count cannot drift into an extra step.
    while (stepsLeft_ > 0) {
        // A paused count passes frames without using up steps, so it goes on from the same number
        // once the popup's callback clears the flag.
        if (_IsCounterPaused) {
            co_await engine::WaitFrame{};
            continue;
        }
        co_await engine::WaitEndOfFrame{};
        // The shown value is rounded from tenths: 50 to 45 steps left show 5, 44 shows 4, and from
        // 4 steps down it shows 0.
        if (_CounterText) _CounterText->text = std::to_string(CounterValue());
        engine::WaitSeconds step{_TimeScale * kStepSeconds};
        co_await step;
        --stepsLeft_;
    }
    SkipRevive();
}

void ReviveWindow::SkipRevive() {
    StopRoutine("Countdown");
    if (GameInterface* display = GameInterface::instance) display->OpenResultWindow();
    Hide();
}

void ReviveWindow::HardRevive() {
    s_CanRevive = false;
    const TSVManager* tables = TSVManager::instance.Get();
    const int price = tables ? tables->ReviveHardCost(StageID()) : 0;
    // The order matters: the debit is tried only when the balance covers the price, and the revive
    // follows only when the debit succeeds. A refused debit ends in the same popup as too small a
    // balance.
    if (RaceServices::GetMoney(kHard) >= price && RaceServices::DebitBalance(price, kHard)) {
        ExecuteRevive();
        return;
    }
    _IsCounterPaused = true;
    if (Popup* popup = _Popup.Get())
        popup->Show(RaceTexts::Get("race_notEnoughCurrency"), RaceTexts::Get("button_ok"), {},
                    [this] { _IsCounterPaused = false; });
}

void ReviveWindow::VideoRevive() {
    Global::isNotShowingAdsRewardPopup = true;
    s_CanRevive = false;
    if (!RaceServices::IsRewardedVideoCached()) return;
    // Time stands still from here until ResumeTime, which runs on the dismissed event and not on
    // the reward.
    engine::Time::SetScale(0.0f);
    Global::flag_skip_bonus = true;
    RaceServices::TryShowRewardedVideo();
    Global::disableInput = true;
    // Subscriptions left from an earlier video go first, so that one reward cannot revive twice.
    DropVideoHandlers();
    RaceServices::RewardedVideoReceivedRewardEvent().Subscribe(
        this, [this](const std::string& id) { ReviveAfterWatched(id); });
    RaceServices::RewardedVideoDismissedEvent().Subscribe(this,
                                                          [this](const std::string& id) { ResumeTime(id); });
    videoHandlers_ = true;
}

void ReviveWindow::ResumeTime(const std::string& /*id*/) {
    engine::Time::SetScale(1.0f);
    // Closed with or without a reward, the video is over: neither handler may fire for a later video, and
    // the generic payout must not skip a later reward.
    DropVideoHandlers();
    Global::flag_skip_bonus = false;
    Global::disableInput = false;
}

void ReviveWindow::ReviveAfterWatched(const std::string& /*id*/) {
    // Only the reward handler goes. The dismissed handler has to stay, because ResumeTime is what
    // restores the time scale and clears flag_skip_bonus, and videoHandlers_ stays true so that it
    // can still be dropped later.
    RaceServices::RewardedVideoReceivedRewardEvent().Unsubscribe(this);
    Global::disableInput = false;
    ExecuteRevive();
}

void ReviveWindow::DropVideoHandlers() {
    if (!videoHandlers_) return;
    RaceServices::RewardedVideoReceivedRewardEvent().Unsubscribe(this);
    RaceServices::RewardedVideoDismissedEvent().Unsubscribe(this);
    videoHandlers_ = false;
}

void ReviveWindow::TutorialRevieve() {
    ExecuteRevive();
}

void ReviveWindow::ExecuteRevive() {
    // Stopped first, so that the countdown cannot run out during the revive and open the results
    // over the resumed race.
    StopRoutine("Countdown");
    GameController* race = Race();
    PlayerCarControl* car = Car();
    if (car) car->GetObject().SetActive(true);
    const TSVManager* tables = TSVManager::instance.Get();
    if (race && tables) race->gameTime = static_cast<float>(tables->StageReviveTime(StageID()));
    GameInterface* display = GameInterface::instance;
    if (display) {
        display->CloseResultWindow();
        if (display->brokenGlass) display->brokenGlass->SetActive(false);
    }
    if (race) {
        race->gameOver = false;
        // The race stays paused while the display counts; ResetCar lifts the pause when the
        // callback arrives.
        race->isPaused = true;
        race->carResetting = true;
        if (race->carCamera) race->carCamera->speed = 0.0f;
    }
    if (car) car->isMoving = true;
    if (display) display->StartCounting([this] { ResetCar(); });
    Hide();
}

void ReviveWindow::ResetCar() {
    BayController::s_InBay = false;
    if (GameController* race = Race()) race->isPaused = false;
    if (PlayerCarControl* car = Car()) car->Invoke("RestartCar", 0.0f);
}

void ReviveWindow::Hide() {
    GetObject().SetActive(false);
}

void ReviveWindow::OnDestroy() {
    // The handlers capture this window, so they must not outlive it.
    DropVideoHandlers();
}

void ReviveWindow::OnApplicationPause(bool paused) {
    // Only an open offer owns the time scale; a closed one must not resume a paused race.
    if (!paused && GetObject().ActiveInHierarchy()) engine::Time::SetScale(1.0f);
}
