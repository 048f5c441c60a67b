/*
 * Runs the on-screen side of a race: control layout, statistics, bonus banners, floating texts,
 * pause and result windows, and the way out to other scenes. LateUpdate takes the pressed buttons
 * to the player's car and brings the race's timers, score and cash back to the texts.
 * EnablingInterface lays the controls out from the saved steering and acceleration settings, and
 * DisableInterface hides them while a window is up. Resuming goes through a countdown:
 * StartCounting keeps an end action, ToggleCounting steps through the counting objects, and
 * EndPause lets the race go on. Leaving a race sets globals that name the next scene, then loads
 * the loader scene.
 */
#include "game/race/GameInterface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/race/CarCamera.h"
#include "game/race/CurveWorldManager.h"
#include "game/race/EngineSoundController.h"
#include "game/race/FloatingText.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/ResultWindow.h"
#include "game/race/StageController.h"
#include "game/race/input/MultiTouchManager.h"
#include "game/race/input/OneWheelDrivingButton.h"
#include "platform/prefs/Prefs.h"

// Plain pointer without ownership: Awake sets it and OnDestroy clears it, so users have to test it
// for null.
GameInterface* GameInterface::instance = nullptr;

namespace {

using Keys = Global::PrefKeyNames;
using BonusType = GameInterface::BonusType;
using MoveType = GameInterface::MoveType;

// Floating texts stand on this x of the interface, at the depth of the point they were spawned for.
constexpr float kFloatingTextX = 4350.0f;
// Used for both timed banners, over100 and opposite: a bonus has to last longer than this before
// its banner slides in, which keeps very short ones off the screen.
constexpr float kOver100ShowSeconds = 0.2f;
constexpr float kClockGreenSeconds = 10.0f;
constexpr float kLifeShowDelaySeconds = 1.5f;
// Time for one counting object, so three objects make a countdown of 1.5 seconds.
constexpr float kCountStepSeconds = 0.5f;
// Gaps of the control layout, in interface units.
constexpr float kBrakeGap = 30.0f;
// Brake x minus throttle x. It is negative because the brake stands to the left, so a result above
// -150 means the two are too close.
constexpr float kBrakeMinDistance = -150.0f;
constexpr float kBrakeNudge = 60.0f;
constexpr float kArrowGap = 100.0f;
constexpr float kBigBrakeMargin = 20.0f;

// Null when there is no race controller; callers test it, except the Update helpers, which rely on
// LateUpdate having done so.
GameController* Race() {
    return GameController::instance;
}

// Null when either the race or its car is gone, so one test covers both.
PlayerCarControl* PlayerCar() {
    GameController* race = Race();
    return race ? race->playerObj.Get() : nullptr;
}

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

bool InStory() {
    return Global::isStoryMode;
}

template <class T>
engine::BoxCollider* ColliderOf(const engine::Ref<T>& control) {
    return control ? control->template GetComponent<engine::BoxCollider>() : nullptr;
}

// A reference that is not set is skipped, so callers can switch widgets without testing each one.
// The branch is picked at compile time because an Object is switched directly, while a component
// is switched through the object it sits on.
template <class T>
void Show(const engine::Ref<T>& target, bool shown) {
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::Object>)
        target->SetActive(shown);
    else
        target->GetObject().SetActive(shown);
}

// Asks for the state in the hierarchy: a window whose own flag is on but whose parent is hidden
// counts as not shown.
template <class T>
bool IsShown(const engine::Ref<T>& target) {
    if (!target) return false;
    if constexpr (std::is_same_v<T, engine::Object>)
        return target->ActiveInHierarchy();
    else
        return target->GetObject().ActiveInHierarchy();
}

bool Pressed(const engine::Ref<GameBoolButton>& button) {
    return button && button->isPressed;
}

void SetWorldX(engine::Transform& transform, float x) {
    glm::vec3 position = transform.Position();
    position.x = x;
    transform.SetPosition(position);
}

void SetLocalX(engine::Transform& transform, float x) {
    glm::vec3 position = transform.LocalPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

void SetWidth(engine::BoxCollider& collider, float width) {
    glm::vec3 size = collider.Size();
    size.x = width;
    collider.SetSize(size);
}

// Moves the touch area relative to the button, leaving the button's own transform where it is.
void ShiftCenterX(engine::BoxCollider& collider, float dx) {
    glm::vec3 center = collider.Center();
    center.x += dx;
    collider.SetCenter(center);
}

// The x of the screen's left and right edges on the multi-finger camera.
struct ScreenEdges {
    float left = 0.0f;
    float right = 0.0f;
    float HalfWidth() const { return std::abs(left - right) * 0.5f; }
};

// Empty while there is no MultiTouchManager; the layout then skips the steps that need the
// screen's width.
std::optional<ScreenEdges> Edges() {
    const MultiTouchManager* touches = MultiTouchManager::instance;
    if (!touches) return std::nullopt;
    return ScreenEdges{touches->leftTop.x, touches->rightBottom.x};
}

}  // namespace

// Names under which methods can be called by string. "ToggleCounting" and "ReactivateHeartBits"
// are passed to Invoke further down, so renaming an entry means changing those strings too. The
// table is built once, on the first call.
const engine::MethodTable& GameInterface::Methods() const {
    static const auto table = engine::MethodTable::Of<GameInterface>({
        {"EnableInterface", &GameInterface::EnableInterface},
        {"OpenReviveWindow", &GameInterface::OpenReviveWindow},
        {"OpenResultWindow", &GameInterface::OpenResultWindow},
        {"CloseResultWindow", &GameInterface::CloseResultWindow},
        {"GasTimerStop", &GameInterface::GasTimerStop},
        {"ShowOver100Popup", &GameInterface::ShowOver100Popup},
        {"Pause", &GameInterface::Pause},
        {"ToggleCounting", &GameInterface::ToggleCounting},
        {"ReactivateHeartBits", &GameInterface::ReactivateHeartBits},
        {"OpenOptions", &GameInterface::OpenOptions},
        {"CloseTutorialPopup", &GameInterface::CloseTutorialPopup},
        {"Restart", &GameInterface::Restart},
        {"MainMenu", &GameInterface::MainMenu},
        {"OpenGarage", &GameInterface::OpenGarage},
        {"OpenStageSelect", &GameInterface::OpenStageSelect},
        {"OpenShop", &GameInterface::OpenShop},
        {"OpenShopGas", &GameInterface::OpenShopGas},
        {"ShowRefillFuelPopup", &GameInterface::ShowRefillFuelPopup},
        {"StartTutorial", &GameInterface::StartTutorial},
        {"UpdateMoney", &GameInterface::UpdateMoney},
    });
    return table;
}

void GameInterface::Awake() {
    instance = this;
    showed.fill(false);
    // The bonuses that share the banner queue; its size is the length at which ShowEnqueue drops
    // the oldest. The combo is left out because SetComboCount moves its banner on its own.
    allStats = {BonusType::over100, BonusType::opposite, BonusType::oneWheel};
    Show(goLife, !InStory() && Global::playModeType != Global::daily_race);
}

void GameInterface::OnDestroy() {
    // A newer interface may already have taken over the pointer in its Awake; the test keeps the
    // old one from clearing it.
    if (instance == this) instance = nullptr;
}

void GameInterface::Start() {
    // The collider shapes have to be read before EnablingInterface runs, since tilt steering
    // widens them. These copies are what the layout goes back to when the player changes to
    // another steering mode.
    if (const engine::BoxCollider* throttle = ColliderOf(throttleButton)) {
        throttleColliderCenter = throttle->Center();
        throttleColliderSize = throttle->Size();
    }
    if (const engine::BoxCollider* brake = ColliderOf(brakeButton)) {
        brakeColliderCenter = brake->Center();
        brakeColliderSize = brake->Size();
    }
    if (const engine::BoxCollider* bigBrake = ColliderOf(bigBrakeButton))
        bigBrakeColliderSize = bigBrake->Size();
    // Banners are put back on this spot each time they enter the queue, whichever bonus they
    // belong to.
    if (over100Object) startPosition = over100Object->GetTransform().Position();

    const Global::PlayModeType mode = Global::playModeType;
    const bool daily = mode == Global::daily_race;
    const bool free = mode == Global::free_mode;
    Show(timeText, mode == Global::time_challenge || daily);
    Show(pointsObject, !daily && !free && !InStory());
    Show(moneyObject, daily);
    Show(over100Object, !free && !daily);
    Show(oppositeObject, !free && !daily);
    Show(combo, !free && !daily);
    ReviveWindow::s_CanRevive = true;

    EnablingInterface();

    // The fixed stops of the queued banners, taken from where the opposite banner rests: minX is
    // out of view and maxX slid in, maxY is the upper row and minY the row below it.
    if (oppositeObject) {
        const glm::vec3 at = oppositeObject->GetTransform().Position();
        minX = at.x;
        maxX = at.x + kBannerSlide;
        maxY = at.y;
        minY = at.y - kBannerStep;
    }
}

void GameInterface::EnableInterface() {
    EnablingInterface();
}

// Reads both settings on each call, so a change made in the options takes effect the next time the
// controls are shown. Steering `s` is 0 for tilt, 1 for arrows and 2 for swipe; acceleration `a`
// is 1 for a throttle button, and at 0 the big brake is shown instead. The order matters: the
// brake is placed from the throttle's bounds, and the big brake is sized from the arrows' bounds.
void GameInterface::EnablingInterface() {
    const int a = Prefs().GetInt(Keys::acceleration, 0);
    const int s = Prefs().GetInt(Keys::steering, 0);
    const std::optional<ScreenEdges> edges = Edges();

    engine::BoxCollider* throttle = ColliderOf(throttleButton);
    Show(throttleButton, a == 1);
    if (throttle) {
        if (s != 0) {
            throttle->SetCenter(throttleColliderCenter);
            throttle->SetSize(throttleColliderSize);
        } else if (edges) {
            // Tilt steering: the throttle takes the right half of the screen.
            SetWidth(*throttle, edges->HalfWidth());
            // Widening grows the collider on both sides of its centre, so its right end may pass
            // the screen's edge. With that end at 500 and the edge at 400, the centre moves 100 to
            // the left. On a repeated call the ends already meet and the shift is 0.
            ShiftCenterX(*throttle, -std::abs(edges->right - throttle->WorldBounds().Max().x));
        }
    }

    engine::BoxCollider* brake = ColliderOf(brakeButton);
    // Hidden only for arrow steering without a throttle button, where the big brake between the
    // arrows does the work.
    Show(brakeButton, s != 1 || a == 1);
    if (brake) {
        engine::Transform& transform = brakeButton->GetTransform();
        if (s != 0) {
            brake->SetCenter(brakeColliderCenter);
            brake->SetSize(brakeColliderSize);
            if (throttle) {
                // Puts the brake's right side 30 units left of the throttle's left side. With the
                // throttle starting at 300 and a brake 100 wide, x is 300 - 30 - 50 = 220.
                SetWorldX(transform,
                          throttle->WorldBounds().Min().x - kBrakeGap - brakeColliderSize.x / 2.0f);
                // Narrow buttons can still end up with their centres too close. With the throttle
                // at 350 and the brake at 220, apart is -130, above -150, so the brake moves on to
                // 160.
                const float apart = transform.Position().x - throttleButton->GetTransform().Position().x;
                if (apart > kBrakeMinDistance) SetWorldX(transform, transform.Position().x - kBrakeNudge);
            }
        } else {
            // Tilt steering: the brake mirrors the throttle and takes the left half of the screen.
            if (throttleButton) SetLocalX(transform, -throttleButton->GetTransform().LocalPosition().x);
            transform.SetLocalScale(glm::vec3(1.0f));
            if (edges) {
                SetWidth(*brake, edges->HalfWidth());
                // The same correction as for the throttle, in the other direction: the centre
                // moves right by the distance between the collider's left end and the screen's
                // left edge.
                ShiftCenterX(*brake, std::abs(edges->left - brake->WorldBounds().Min().x));
            }
        }
    }

    Show(leftArrow, s == 1);
    Show(rightArrow, s == 1);
    const engine::BoxCollider* leftCollider = ColliderOf(leftArrow);
    const engine::BoxCollider* rightCollider = ColliderOf(rightArrow);
    if (s == 1 && leftArrow && rightArrow) {
        engine::Transform& right = rightArrow->GetTransform();
        // With a throttle button the right side of the screen is taken, so both arrows stand
        // together on the left: a left arrow ending at -250 and a right arrow 120 wide give x =
        // -250 + 100 + 60 = -90. Without one, the right arrow mirrors the left.
        if (a == 1) {
            if (leftCollider && rightCollider)
                SetWorldX(right,
                          leftCollider->WorldBounds().Max().x + kArrowGap + rightCollider->Size().x / 2.0f);
        } else {
            SetLocalX(right, -leftArrow->GetTransform().LocalPosition().x);
        }
    }

    engine::BoxCollider* bigBrake = ColliderOf(bigBrakeButton);
    Show(bigBrakeButton, a == 0);
    if (a == 0 && bigBrake) {
        engine::Transform& transform = bigBrakeButton->GetTransform();
        // For swipe steering the big brake is half a screen wide and centred at three quarters of
        // the width: edges at -400 and 400 give a width of 400 at x = 200, the right half.
        if (s == 2) {
            if (edges) {
                SetWidth(*bigBrake, edges->HalfWidth());
                SetWorldX(transform, edges->left + std::abs(edges->left - edges->right) * 0.75f);
            }
        } else if (s == 1) {
            // Fills the space between the arrows less a margin, so the right arrow must already
            // have been placed above.
            if (leftCollider && rightCollider)
                SetWidth(*bigBrake, std::abs(leftCollider->WorldBounds().Max().x -
                                             rightCollider->WorldBounds().Min().x) -
                                        kBigBrakeMargin);
            SetLocalX(transform, 0.0f);
        } else {
            // Tilt steering goes back to the size saved in Start, because the other two modes
            // change the width.
            bigBrake->SetSize(bigBrakeColliderSize);
            SetLocalX(transform, 0.0f);
        }
    }

    Show(swipe, s == 2);
    Show(hornButton, true);
    Show(pauseButton, true);
    Show(cameraButton, true);
    Show(statistics, true);
    isInterfaceReady = true;
}

// Also switches off the tutorial's object, which EnablingInterface does not switch on again;
// EndPause does that for a lesson that is still running.
void GameInterface::DisableInterface() {
    Show(throttleButton, false);
    Show(brakeButton, false);
    Show(bigBrakeButton, false);
    Show(leftArrow, false);
    Show(rightArrow, false);
    Show(swipe, false);
    Show(hornButton, false);
    Show(pauseButton, false);
    Show(cameraButton, false);
    Show(statistics, false);
    if (tutorialController) tutorialController->GetObject().SetActive(false);
    isInterfaceReady = false;
}

// The back key is handled first and works without a race. The race is tested once here, and
// UpdateBanners, UpdateTexts and UpdateClock dereference it without a test of their own, so they
// must be called only after this check.
void GameInterface::LateUpdate() {
    HandleBackKey();
    GameController* race = Race();
    if (!race) return;
    UpdateControls();
    if (!InStory()) {
        UpdateBanners();
        UpdateTexts();
    }
    if (const PlayerCarControl* car = race->playerObj.Get()) {
        // Read every frame: the keys are made into strings once.
        static const std::string doubleMoney = Keys::doubleMoney;
        static const std::string doubleMoneyNoAds = Keys::doubleMoneyNoAds;
        // Either key doubles the cash, but both together double it once. The night city doubles it
        // again: 12 overtaken cars at a reward of 5 give 60, then 120, then 240.
        const bool doubled = Prefs().GetInt(doubleMoney, 0) == 1 || Prefs().GetInt(doubleMoneyNoAds, 0) == 1;
        long cash = static_cast<long>(car->overTaked) * Global::dailyReward;
        if (doubled) cash *= 2;
        if (Global::sceneType == Global::night_city) cash *= 2;
        ShowStatNumber(kDailyCashText, static_cast<double>(cash), [cash] { return std::to_string(cash); });
    }
    UpdateClock();
}

// The tutorial popup comes first, because it is closed by its own countdown rather than by Pause.
// The key does nothing after the race is over, during a countdown, or while a result or loading
// window is up. Otherwise it toggles, since Pause also resumes.
void GameInterface::HandleBackKey() {
    if (Global::menuTutorialRunning || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (IsShown(over100Popup)) {
        CloseTutorialPopup();
        return;
    }
    const GameController* race = Race();
    if (race && race->gameOver) return;
    if (counting || IsShown(resultWindow) || IsShown(resultBonusWindow) || IsShown(loadingWindow)) return;
    Pause();
}

void GameInterface::UpdateControls() {
    PlayerCarControl* car = PlayerCar();
    if (!car) return;
    car->isThrottleOn = Pressed(throttleButton) && !(Pressed(brakeButton) && Pressed(bigBrakeButton));
    car->isBrakesOn = Pressed(brakeButton) || Pressed(bigBrakeButton);
}

void GameInterface::UpdateBanners() {
    const GameController& race = *Race();
    // Showing needs more than 0.2 seconds and hiding needs the timer at 0 or below; in between,
    // the banner stays as it is. The showed flag keeps a bonus from being queued again on each
    // frame.
    const auto follow = [this](float seconds, BonusType type) {
        const bool shown = showed[static_cast<std::size_t>(type)];
        if (seconds > kOver100ShowSeconds && !shown)
            ShowEnqueue(type);
        else if (seconds <= 0.0f && shown)
            HideBonus(type);
    };
    follow(race.over100TimeCurr, BonusType::over100);
    follow(race.oppositeDirectionTimeCurr, BonusType::opposite);
}

void GameInterface::UpdateTexts() {
    const GameController& race = *Race();
    const auto seconds = [this](int index, float value) {
        const float shown = ChangeFloat(value, 2);
        ShowStatNumber(index, shown, [shown] { return FormatNumber(shown, 2); });
    };
    // The text is written only while the timer runs, so the last time stays readable as the banner
    // slides out. The one-wheel distance and the wrong-way time are treated the same way.
    if (race.over100TimeCurr > 0.0f) seconds(kOver100Text, race.over100TimeCurr);
    const auto score = static_cast<long long>(std::trunc(race.score));
    ShowStatNumber(kScoreText, static_cast<double>(score), [score] { return std::to_string(score); });
    if (race.playerObj) {
        const auto oneWheel = static_cast<long long>(OneWheelDrivingButton::s_DistanceTravelledOnce());
        if (OneWheelDrivingButton::s_DistanceTravelledOnce() > 0.0f)
            ShowStatNumber(kOneWheelText, static_cast<double>(oneWheel),
                           [oneWheel] { return std::to_string(oneWheel); });
    }
    if (race.oppositeDirectionTimeCurr > 0.0f) seconds(kWrongWayText, race.oppositeDirectionTimeCurr);
}

template <class Format>
void GameInterface::ShowNumber(engine::TextMesh* mesh, ShownNumber& shown, double value, Format format) {
    if (!mesh) return;
    // The text is formatted only when the value changed. Comparing the mesh's own text as well
    // catches writes that went past this cache, such as those of SetStatText.
    if (shown.written && shown.value == value && mesh->text == shown.text) return;
    shown.text = format();
    shown.value = value;
    shown.written = true;
    mesh->text = shown.text;
}

template <class Format>
void GameInterface::ShowStatNumber(int index, double value, Format format) {
    // The index has to fit both the meshes and the cached values, whose sizes are separate;
    // anything outside is ignored.
    if (index < 0 || index >= static_cast<int>(statTexts.size()) ||
        index >= static_cast<int>(shownStats_.size()))
        return;
    ShowNumber(statTexts[static_cast<std::size_t>(index)].Get(), shownStats_[static_cast<std::size_t>(index)],
               value, format);
}

void GameInterface::UpdateClock() {
    const GameController& race = *Race();
    if (race.gameOver) return;
    using Zarn::Localization::LocalizationManager;
    // The clock's text is in the player's language: a switch writes it again.
    if (shownClockLanguage_ != LocalizationManager::CurrentLanguage()) {
        shownClockLanguage_ = LocalizationManager::CurrentLanguage();
        // The number may be the same in the new language, so the cached value alone would not
        // cause a rewrite.
        shownClock_.written = false;
    }
    // Cuts to one decimal and stops at 0, so 9.87 shows as 9.8 and a negative time as 0. The icon
    // below uses the uncut time: at exactly 10 seconds it is already red.
    const float clock = ChangeFloat(std::max(0.0f, race.gameTime), 1);
    ShowNumber(timeText.Get(), shownClock_, clock,
               [clock] { return LocalizationManager::GetText("race_clock", {FormatNumber(clock, 1)}); });
    if (SpritesTimer* icon = redGreenChanger.Get()) {
        if (race.gameTime > kClockGreenSeconds)
            icon->ChangeToGreen();
        else
            icon->ChangeToRed();
    }
}

void GameInterface::SetStatText(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(statTexts.size())) return;
    if (engine::TextMesh* mesh = statTexts[static_cast<std::size_t>(index)].Get()) mesh->text = text;
}

float GameInterface::ChangeFloat(float value, float count) {
    const float scale = std::pow(10.0f, count);
    return std::trunc(value * scale) / scale;
}

std::string GameInterface::FormatNumber(float value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(decimals, 0), static_cast<double>(value));
    std::string text = buffer;
    // Zeros are stripped only after a decimal point: "12.30" becomes "12.3" and "5.00" becomes
    // "5", while "100" keeps its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

engine::Object* GameInterface::BannerObject(BonusType type) const {
    switch (type) {
        case BonusType::over100:
            return over100Object.Get();
        case BonusType::opposite:
            return oppositeObject.Get();
        case BonusType::combo:
            return combo.Get();
        // This bonus has no banner, so MoveBonus does nothing for it, though it would still take a
        // place in the queue.
        case BonusType::oneWheel:
            return nullptr;
    }
    return nullptr;
}

// Adds the bonus at the back of the queue and slides its banner into the upper row. With over100
// showing and opposite arriving, the queue is over100, opposite, and over100 moves down to make
// room. If the queue reaches three, the oldest leaves first and the next oldest takes the lower
// row.
void GameInterface::ShowEnqueue(BonusType stat) {
    visibleStats.push_back(stat);
    showed[static_cast<std::size_t>(stat)] = true;
    if (engine::Object* banner = BannerObject(stat)) {
        // A move left over from the last time would go on pulling the banner away from the start
        // position set next.
        engine::Tween::StopAll(*banner);
        banner->GetTransform().SetPosition(startPosition);
    }
    MoveBonus(stat, MoveType::right);
    if (visibleStats.size() == allStats.size()) {
        HideDequeue(false);
        MoveBonus(visibleStats.front(), MoveType::down);
    } else if (visibleStats.size() == 2) {
        MoveBonus(visibleStats.front(), MoveType::down);
    }
}

// The queue can only drop its front. When the newer of two bonuses ends, the pair is swapped
// first: over100, opposite becomes opposite, over100, then opposite is dropped and over100 goes
// back to the upper row. When the older one ends, it leaves from the lower row and the newer
// already stands in the upper one, so nothing else moves.
void GameInterface::HideBonus(BonusType stat) {
    if (visibleStats.empty()) return;
    if (visibleStats.front() != stat && visibleStats.size() == 2) {
        const BonusType oldest = visibleStats.front();
        visibleStats.pop_front();
        visibleStats.push_back(oldest);
        HideDequeue(false);
        for (BonusType other : allStats) {
            if (other == stat || other == oldest) continue;
            if (showed[static_cast<std::size_t>(other)]) {
                showed[static_cast<std::size_t>(other)] = false;
                return;
            }
        }
        MoveBonus(oldest, MoveType::up);
        return;
    }
    HideDequeue(false);
}

// Clears the showed flag along with the queue entry; the two have to change together, or
// UpdateBanners would never queue that bonus again. With moveUp, the banner left at the front
// rises to the upper row.
void GameInterface::HideDequeue(bool moveUp) {
    if (visibleStats.empty()) return;
    const BonusType oldest = visibleStats.front();
    visibleStats.pop_front();
    showed[static_cast<std::size_t>(oldest)] = false;
    MoveBonus(oldest, MoveType::left);
    if (moveUp && !visibleStats.empty()) MoveBonus(visibleStats.front(), MoveType::up);
}

void GameInterface::MoveBonus(BonusType type, MoveType move) {
    engine::Object* banner = BannerObject(type);
    if (!banner) return;
    const glm::vec3 at = banner->GetTransform().Position();
    // The combo banner moves by a distance from where it stands now, while the others go to the
    // fixed stops set in Start. It enters to the left and leaves to the right, the reverse of the
    // queued banners.
    if (type == BonusType::combo) {
        switch (move) {
            case MoveType::left:
                engine::Tween::MoveAxisTo(*banner, 0, at.x - kBannerSlide, 1.0f);
                break;
            case MoveType::right:
                engine::Tween::MoveAxisTo(*banner, 0, at.x + kBannerSlide, 1.0f);
                break;
            case MoveType::up:
                engine::Tween::MoveAxisTo(*banner, 1, at.y + kBannerStep, 1.0f);
                break;
            case MoveType::down:
                engine::Tween::MoveAxisTo(*banner, 1, at.y - kBannerStep, 1.0f);
                break;
        }
        return;
    }
    switch (move) {
        case MoveType::left:
            engine::Tween::MoveAxisTo(*banner, 0, minX, 1.0f);
            break;
        case MoveType::right:
            engine::Tween::MoveAxisTo(*banner, 0, maxX, 0.35f);
            break;
        case MoveType::up:
            engine::Tween::MoveAxisTo(*banner, 1, maxY, 1.0f);
            break;
        case MoveType::down:
            engine::Tween::MoveAxisTo(*banner, 1, minY, 1.0f);
            break;
    }
}

// The showed flag lets the banner move only when the count crosses between 1 and 2, not on each
// new count. A count of 0 returns early and leaves the last number on the banner as it slides
// away.
void GameInterface::SetComboCount(int count) {
    bool& shown = showed[static_cast<std::size_t>(BonusType::combo)];
    if (shown && count <= 1) {
        MoveBonus(BonusType::combo, MoveType::right);
        shown = false;
    } else if (!shown && count > 1) {
        MoveBonus(BonusType::combo, MoveType::left);
        shown = true;
    }
    if (count == 0) return;
    if (engine::Material* flash = comboFlash ? comboFlash->GetMaterial() : nullptr) {
        // Only the alpha is set back to full; the flash keeps its colour.
        engine::Color color = flash->GetColor("_Color");
        color.a = 1.0f;
        flash->SetColor("_Color", color);
    }
    if (comboText) comboText->text = std::to_string(count);
}

void GameInterface::UpdateLifes(bool substract) {
    // After a lost life the count goes blank and comes back 1.5 seconds later; otherwise it is
    // written at once.
    if (substract) {
        SetStatText(kLivesText, "");
        Invoke("ReactivateHeartBits", kLifeShowDelaySeconds);
    } else {
        ReactivateHeartBits();
    }
}

void GameInterface::ReactivateHeartBits() {
    if (InStory()) return;
    // In the modes that do not end on lives the count runs on below 0; nobody has fewer than none.
    SetStatText(kLivesText, std::to_string(std::max(PlayerCarControl::Life_amount, 0)));
}

void GameInterface::ShowFloatingText(glm::vec3 screenPos, int count, bool point) {
    ShowFloatingText(screenPos, count, point, engine::Color(1.0f));
}

namespace {

// A copy of a floating-text template with its text and colour, where the display puts it.
void SpawnFloatingText(const engine::PrefabRef& prefab, const std::string& text, const engine::Color& color,
                       const glm::vec3& position) {
    engine::Object* object = prefab ? engine::Instantiate(prefab) : nullptr;
    if (!object) return;
    // A template with a FloatingText takes its colour and text through that component; any other
    // gets them written straight to the first text mesh found below it.
    if (FloatingText* floating = object->GetComponent<FloatingText>()) {
        floating->SetColor(color);
        if (floating->textMesh) floating->textMesh->text = text;
    } else if (engine::TextMesh* mesh = object->GetComponentInChildren<engine::TextMesh>(true)) {
        mesh->text = text;
        mesh->color = color;
    }
    object->GetTransform().SetPosition(position);
}

}  // namespace

void GameInterface::ShowFloatingText(glm::vec3 screenPos, int count, bool point, const engine::Color& color) {
    if (Global::playModeType == Global::free_mode) return;
    // Only the depth comes from the screen point; x is fixed and y is 0. Without an interface
    // camera the depth stays 0.
    float z = 0.0f;
    if (const MultiTouchManager* touches = MultiTouchManager::instance; touches && touches->interfaceCamera)
        z = touches->interfaceCamera->ViewportToWorldPoint(screenPos).z;
    SpawnFloatingText(point ? pointsFloatingText : cashFloatingText, "+ " + std::to_string(count), color,
                      {kFloatingTextX, 0.0f, z});
}

void GameInterface::ShowFloatingTextTimer(const std::string& count) {
    if (Global::playModeType == Global::free_mode) return;
    SpawnFloatingText(timeFloatingText, "+ " + count + "s", engine::Color(1.0f),
                      {kFloatingTextX, 0.0f, 0.0f});
}

void GameInterface::OpenReviveWindow() {
    if (PlayerCarControl* car = PlayerCar()) {
        // The cockpit camera rides in the car: it leaves the car first, or hiding the car switches it off.
        if (GameController* race = Race())
            if (CarCamera* camera = race->carCamera.Get();
                camera && camera->GetTransform().IsChildOf(car->GetTransform()))
                camera->GetTransform().SetParent(&race->GetTransform(), true);
        car->GetObject().SetActive(false);
    }
    DisableInterface();
    reviveOffered = true;
    // Without a revive window the race goes directly to its results, so the player is not left
    // with a hidden car and no controls.
    if (ReviveWindow* revive = reviveWindow.Get())
        revive->Show();
    else
        OpenResultWindow();
}

void GameInterface::OpenResultWindow() {
    if (PlayerCarControl* car = PlayerCar()) car->isMoving = false;
    DisableInterface();
    resultsOpened = true;
    if (ShowResultsOrVideo* results = _ShowResultsOrVideo.Get()) results->Show();
}

void GameInterface::CloseResultWindow() {
    if (Global::playModeType == Global::daily_race) {
        Show(resultBonusWindow, false);
    } else {
        Show(resultWindow, false);
        // A story stage revived from its summary (the summary's own revive button) races on without it.
        Show(resultSummary, false);
    }
    resultsOpened = false;
}

// Passes the call to the result window on screen: the normal one first, or else the one inside the
// summary. With neither shown nothing happens. UpdateMoney looks its window up in the same way.
void GameInterface::GasTimerStop() {
    ResultWindow* window = nullptr;
    if (IsShown(resultWindow))
        window = resultWindow->GetComponent<ResultWindow>();
    else if (IsShown(resultSummary))
        window = resultSummary->GetComponentInChildren<ResultWindow>();
    if (window) window->GasTimerStop();
}

void GameInterface::UpdateMoney() {
    ResultWindow* window = nullptr;
    if (IsShown(resultWindow))
        window = resultWindow->GetComponent<ResultWindow>();
    else if (IsShown(resultSummary))
        window = resultSummary->GetComponentInChildren<ResultWindow>();
    if (window) window->UpdateCurrencyPanel();
}

void GameInterface::StartTutorial() {
    if (TutorialController* lesson = tutorialController.Get()) {
        lesson->GetObject().SetActive(true);
        lesson->StartTutorial();
    }
}

void GameInterface::ShowOver100Popup() {
    // The setting is written as soon as the popup opens, so it appears once even if the player
    // quits before closing it.
    if (Prefs().GetInt(Keys::tutorialPopup, 0) != 0) return;
    Show(over100Popup, true);
    // Stops the race just as Pause does; CloseTutorialPopup undoes it through the same countdown
    // and EndPause.
    engine::Time::SetScale(0.0f);
    if (EngineSoundController* sound = EngineSoundController::instance.Get()) sound->StopEngine();
    if (GameController* race = Race()) race->isPaused = true;
    if (PlayerCarControl* car = PlayerCar()) car->PlayAnimation(false);
    Prefs().SetInt(Keys::tutorialPopup, 1);
}

void GameInterface::CloseTutorialPopup() {
    Show(over100Popup, false);
    StartCounting([this] { EndPause(); });
}

void GameInterface::DebbugDifficulty(int distance, int total, float difficulty) {
    if (!DebugText) return;
    char number[32];
    // to_chars writes no terminating zero, so the string is built up to result.ptr.
    const auto result = std::to_chars(number, number + sizeof number, difficulty);
    DebugText->text = "progress= " + std::to_string(distance) + "/" + std::to_string(total) +
                      "\ndifficulty= " + std::string(number, result.ptr);
}

// Toggles. A running race is stopped and the pause window opened; a paused one closes the window
// and starts the countdown. The race's isPaused stays true until EndPause, so it must not be
// cleared here.
void GameInterface::Pause() {
    GameController* race = Race();
    if (race && race->gameOver) return;
    TutorialController* lesson = tutorialController.Get();
    if (!race || !race->isPaused) {
        if (lesson) {
            // Remembers the control settings at the moment of pausing, to be compared on resuming:
            // a lesson has to start over if the controls it teaches were changed.
            currentAccelerationMode = Prefs().GetInt(Keys::acceleration, 0);
            currentSteeringMode = Prefs().GetInt(Keys::steering, 0);
        }
        engine::Time::SetScale(0.0f);
        Show(pauseWindow, true);
        DisableInterface();
        if (EngineSoundController* sound = EngineSoundController::instance.Get()) sound->StopEngine();
        if (race) race->isPaused = true;
        if (PlayerCarControl* car = PlayerCar()) car->PlayAnimation(false);
        if (SoundManager* sound = SoundManager::instance.Get()) sound->StopHornSound();
        return;
    }
    Show(pauseWindow, false);
    // EndPause runs only when the countdown is over, after the changed options below have been
    // applied and a restarted lesson is known to be running or not.
    StartCounting([this] { EndPause(); });
    if (IsShown(optionWindow)) {
        Show(optionWindow, false);
        // The race cannot be null here: without one, the branch above has already returned.
        race->UpdateTurnSpeed();
        if (PlayerCarControl* car = PlayerCar()) car->maxCarRot = CarRotationValue;
        const int a = Prefs().GetInt(Keys::acceleration, 0);
        const int s = Prefs().GetInt(Keys::steering, 0);
        if (lesson && (a != currentAccelerationMode || s != currentSteeringMode)) {
            lesson->EndTutorial(false);
            lesson->StartTutorial();
            // A lesson that held the start back gave way to controls already taught: the race starts now,
            // as it does when the lesson is finished.
            if (!lesson->Running() && !race->GameStarted) {
                race->SetStartPosition();
                race->StartGame();
            }
        }
    }
}

const char* GameInterface::RaceSceneName(Global::SceneType location) {
    static const char* const kScenes[] = {"Hawaii_Final", "Desert", "Snow_bis", "Hawaii_night"};
    const int index = static_cast<int>(location);
    // A location outside the table falls back to the first scene.
    return kScenes[index >= 0 && index < 4 ? index : 0];
}

void GameInterface::Restart() {
    if (Global::playModeType == Global::daily_race) return;
    // With fuel switched off there is nothing to be short of.
    const bool fuelOn = ConfigurationManager::Instancce().configuration.fuelAvailable;
    // Checked before any window is closed, so a player short of fuel gets the refill popup on top
    // of an unchanged screen.
    if (fuelOn && !Global::IsEnoughFuel()) {
        ShowRefillFuelPopup();
        return;
    }
    if (TSVManager* tables = TSVManager::instance.Get()) {
        Global::RemoveFuel(tables->GasCost(StageController::s_currentStageID));
        tables->CreateSpawnCarsTable();
        tables->CreateDifficultyData();
    }
    if (CurveWorldManager* bending = CurveWorldManager::Instance()) bending->ResetBend();
    // A restart from the pause window comes with time stopped, and the scale would otherwise stay
    // at 0.
    engine::Time::SetScale(1.0f);
    Show(pauseWindow, false);
    Show(resultWindow, false);
    Show(resultSummary, false);
    Show(resultBonusWindow, false);
    Show(brokenGlass, false);
    Show(loadingWindow, true);
    Show(timeText, false);
    Global::IncreaseRacesPlayed();
    ReviveWindow::s_CanRevive = true;
    // The scene loaded next is only the loader; sceneToLoad names the one meant to follow, so it
    // is set before the load begins.
    Global::sceneToLoad = RaceSceneName(Global::sceneType);
    Global::loadingOperation = engine::Engine::Current().Scenes().LoadAsync("loader_scene");
}

void GameInterface::ShowRefillFuelPopup() {
    Show(refillFuelPopup, true);
}

void GameInterface::MainMenu() {
    Show(loadingWindow, true);
    Show(pauseWindow, false);
    Show(resultWindow, false);
    Show(resultBonusWindow, false);
    Show(timeText, false);
    engine::Time::SetScale(1.0f);
    RaceServices::ResetLeaderboardCache();
    // The rating prompt is tried first, and an ad is allowed only if it did not show and the
    // player is not heading for a shop. OpenShop and OpenShopGas must therefore set their flags
    // before they call MainMenu.
    Global::showInGameAd = !RaceServices::RaterTryShowing() && !Global::shopFirst && !Global::shopGasFirst;
    Global::sceneToLoad = "MainMenu";
    Global::loadingOperation = engine::Engine::Current().Scenes().LoadAsync("loader_scene");
}

void GameInterface::OpenGarage() {
    MainMenu();
}

void GameInterface::OpenStageSelect() {
    Global::StageSelectFirst = true;
    MainMenu();
}

void GameInterface::OpenShop() {
    Global::shopFirst = true;
    MainMenu();
}

void GameInterface::OpenShopGas() {
    Global::shopGasFirst = true;
    MainMenu();
}

void GameInterface::OpenOptions() {
    // Options open only from the pause window and take its place. The race stays paused, and the
    // next call of Pause applies the new settings and resumes.
    if (!IsShown(pauseWindow)) return;
    Show(optionWindow, true);
    Show(pauseWindow, false);
}

void GameInterface::StartCounting(std::function<void()> onStopCounting) {
    // A step still waiting from an earlier countdown would advance the new one too early.
    CancelInvoke("ToggleCounting");
    // Time runs again during the countdown, while isPaused holds until the end action clears it.
    engine::Time::SetScale(1.0f);
    counting = true;
    currentCountIndex = 0;
    if (!countingObjects.empty()) Show(countingObjects.front(), true);
    _OnStopCounting = std::move(onStopCounting);
    Invoke("ToggleCounting", kCountStepSeconds);
}

// Hides the current object and shows the next, or ends the countdown after the last one. Three
// objects are stepped at 0.5, 1.0 and 1.5 seconds, the third step being the end. With no objects
// at all, the first step ends it.
void GameInterface::ToggleCounting() {
    const auto index = static_cast<std::size_t>(currentCountIndex);
    if (index < countingObjects.size()) Show(countingObjects[index], false);
    currentCountIndex += 1;
    if (static_cast<std::size_t>(currentCountIndex) < countingObjects.size()) {
        Show(countingObjects[static_cast<std::size_t>(currentCountIndex)], true);
        Invoke("ToggleCounting", kCountStepSeconds);
        return;
    }
    counting = false;
    EnablingInterface();
    // The end action may start another countdown; run a copy so that it can replace the kept one.
    const std::function<void()> onStop = _OnStopCounting;
    if (onStop) onStop();
}

// The common end of a pause and of the tutorial popup: it undoes what they stopped, namely the
// pause flag, the car's animation, the controls and the engine sound. The time scale is not
// touched, since StartCounting has already set it back.
void GameInterface::EndPause() {
    if (GameController* race = Race()) race->isPaused = false;
    if (PlayerCarControl* car = PlayerCar()) car->PlayAnimation(true);
    Show(countText, false);
    counting = false;
    EnablingInterface();
    // A lesson paused midway goes on where it stood.
    if (TutorialController* lesson = tutorialController.Get(); lesson && lesson->Running())
        lesson->GetObject().SetActive(true);
    if (EngineSoundController* sound = EngineSoundController::instance.Get()) sound->ResumeEngine();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayHornSound();
}
