/*
 * Settles a finished race when the window is enabled, then plays the settled figures back frame by
 * frame. OnEnable moves the race's growth into the career totals and lets ComputeCash turn it into
 * columns and a credit, before the steps that print or animate those numbers. Update walks
 * scorePhase through the columns to none and, apart from that, runs an adding effect that may end
 * in a delayed credit. Most buttons go through InvokeAfterCounting, which cuts the counting short
 * and calls its target by name through Methods. The columns and the counted figures survive a
 * disable, so a revived race is paid for its new part alone.
 */
#include "game/race/ResultWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/FuelRefill.h"
#include "game/menus/ShopManager.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/RaceTexts.h"
#include "game/race/ReviveWindow.h"
#include "game/race/StageController.h"
#include "game/race/StageSummary.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using Phase = ResultWindow::ScorePhase;

// Currency selectors passed to RaceServices for reading, crediting and debiting a balance.
constexpr int kSoft = 0;
constexpr int kHard = 1;
constexpr float kLineStep = 70.0f;
// Has to outlast a frame: Update must see breakCounting and print the final totals before the
// delayed button action runs.
constexpr float kBreakDelaySeconds = 0.5f;
constexpr int kHardPackAmount = 1000;

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

// Tolerates unset references, because the race window and the story summary share this component
// but need not fill the same fields.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

GameController* Race() {
    return GameController::instance;
}

// Null when there is no race or it has no car; the callers then leave totals, texts and cash
// untouched.
PlayerCarControl* Car() {
    GameController* race = Race();
    return race ? race->playerObj.Get() : nullptr;
}

// The stored index is checked against the catalogue before use. A missing catalogue or an index
// outside it gives a default CarInfo instead of an invalid access.
CarInfo SelectedCarInfo() {
    const CarsData* catalogue = CarsData::instance.Get();
    const int carID = Prefs().GetInt(Keys::car, 0);
    if (!catalogue || carID < 0 || carID >= static_cast<int>(catalogue->cars.size())) return {};
    return CarInfo::Load(*catalogue->cars[static_cast<std::size_t>(carID)]);
}

// Cuts toward zero rather than rounding, so 12.9 shows as 12 and a counter does not display a
// total before reaching it.
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// A story stage after which a next stage exists to race.
bool WonWithNextStage() {
    const GameController* race = Race();
    const TSVManager* tables = TSVManager::instance.Get();
    // Stage ids count from zero: with 10 stages, id 8 has a successor (9 < 10) and id 9 has none
    // (10 < 10 fails).
    return Global::isStoryMode && race && race->StageWon() && tables &&
           StageController::s_currentStageID + 1 < tables->StagesCount();
}

}  // namespace

// Invoke, InvokeRepeating and CallMethod find their targets by these strings, so a renamed key
// must change at its callers too. Note that "checkInetStuff" starts in lower case, unlike the
// method it maps to.
const engine::MethodTable& ResultWindow::Methods() const {
    static const auto table = engine::MethodTable::Of<ResultWindow>({
        {"Restart", &ResultWindow::Restart},
        {"OpenNextStage", &ResultWindow::OpenNextStage},
        {"BuyDoubleMoney", &ResultWindow::BuyDoubleMoney},
        {"BuyHardMoney", &ResultWindow::BuyHardMoney},
        {"Buy", &ResultWindow::Buy},
        {"Buy2", &ResultWindow::Buy2},
        {"WatchDoubleMoney", &ResultWindow::WatchDoubleMoney},
        {"GoToGarage", &ResultWindow::GoToGarage},
        {"OpenShop", &ResultWindow::OpenShop},
        {"OpenShopGas", &ResultWindow::OpenShopGas},
        {"Revive", &ResultWindow::Revive},
        {"TryRefillGas", &ResultWindow::TryRefillGas},
        {"HideButtons", &ResultWindow::HideButtons},
        {"Garage", &ResultWindow::Garage},
        {"StageSelect", &ResultWindow::StageSelect},
        {"RestartGame", &ResultWindow::RestartGame},
        {"NextStage", &ResultWindow::NextStage},
        {"GoToShop", &ResultWindow::GoToShop},
        {"GoToShopGas", &ResultWindow::GoToShopGas},
        {"RefillTimer", &ResultWindow::RefillTimer},
        {"checkInetStuff", &ResultWindow::CheckInetStuff},
    });
    return table;
}

// Works out whole-race cash without touching any state. At 10 metres per cash, 1259 m gives 125. A
// near-miss rate of 5 with a bonus of 1.2 is worth 5.2 each, so 7 of them give 36.4, cut to 36.
ResultWindow::Cash ResultWindow::RaceCash(const CashRates& rates, const RaceFigures& race) {
    Cash cash;
    // A rate of zero leaves the distance column at 0 and avoids dividing by zero.
    if (rates.perDistance > 0)
        cash.distance =
            static_cast<int>(std::trunc(race.distanceMetres / static_cast<float>(rates.perDistance)));
    // The bonus is added to the rate, not multiplied with it; subtracting 1 makes a bonus of 1
    // neutral.
    const float nearMiss = race.nearMissBonus + static_cast<float>(rates.nearMiss) - 1.0f;
    cash.overtakes = static_cast<int>(std::trunc(nearMiss * static_cast<float>(race.nearMisses)));
    const float fast = race.speedingBonus + static_cast<float>(rates.fast) - 1.0f;
    cash.over100 = static_cast<int>(std::trunc(fast * race.over100Seconds));
    const float opposite = race.wrongWayBonus + static_cast<float>(rates.wrongWay) - 1.0f;
    cash.wrongWay = static_cast<int>(std::trunc(opposite * race.wrongWaySeconds));
    return cash;
}

void ResultWindow::Awake() {
    // Baseline for endMoney during the adding effect, where Update shows the current soft balance
    // minus this one.
    startMoneyBalance = RaceServices::GetMoney(kSoft);
}

bool ResultWindow::InStory() const {
    return Global::isStoryMode;
}

// Double cash can be owned alone or through the bundle with no ads, each under its own key.
bool ResultWindow::OwnsDoubleCash() const {
    return Prefs().GetInt(Keys::doubleMoney, 0) == 1 || Prefs().GetInt(Keys::doubleMoneyNoAds, 0) == 1;
}

void ResultWindow::SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

void ResultWindow::Show() {
    GetObject().SetActive(true);
    // The fuel controls and the hard-currency offer exclude each other; the configuration decides
    // which is shown.
    const bool fuel = ConfigurationManager::Instancce().configuration.fuelAvailable;
    SetShown(fuelButtonGroup, fuel);
    SetShown(refillGasButton, fuel);
    SetShown(hardPurchase, !fuel);
}

// Runs again when a revived race ends, so each step must cope with figures already counted. The
// order matters: ComputeCash fills the columns and the total that UpdateDoubleMoney prints and
// StartCounting derives its speed from.
void ResultWindow::OnEnable() {
    const int owned = Prefs().GetInt(Keys::doubleMoney, 0);
    const int noAds = Prefs().GetInt(Keys::noAds, 0);
    // Offers the half the player lacks: double cash without no-ads leads to NoAds, no-ads without
    // double cash to DoubleMoney. Owning neither or both selects the bundle.
    purchaseType = owned == 1 && noAds == 0   ? ShopManager::NoAds
                   : owned == 0 && noAds == 1 ? ShopManager::DoubleMoney
                                              : ShopManager::DoubleMoneyNoAds;
    const bool next = WonWithNextStage();
    SetShown(nextStageButton, next);
    SetShown(restartButton, !next);
    // Must follow the choice above, which would otherwise show nextStageButton again.
    if (Prefs().GetInt(kMenuTutorialProgress, 0) == 1) {
        SetShown(nextStageButton, false);
        SetShown(shopButton, false);
    }
    const bool fuel = ConfigurationManager::Instancce().configuration.fuelAvailable;
    SetShown(fuelButtonGroup, fuel);
    SetShown(refillGasButton, fuel);
    SetShown(hardPurchase, !fuel);
    GasTimerStart();

    if (const ShopManager* shop = ShopManager::instance.Get()) {
        // Depends on purchaseType being chosen first, so that the price belongs to the product Buy
        // will order.
        SetText(priceText, shop->GetPrice(static_cast<ShopManager::PurchaseType>(purchaseType)));
        SetText(priceText2, shop->GetPrice(ShopManager::Hard2));
    }
    additionalMoney = 0;
    // Video offers start as unavailable; the first checkInetStuff call, 0.1 seconds later,
    // replaces this state with the real one.
    SetShown(videoButton, false);
    SetShown(reviveButton, false);
    SetShown(reviveNotActive, true);
    SetText(noVideoText, RaceTexts::Get("race_noVideo"));
    if (noVideoText) noVideoText->GetObject().SetActive(true);

    AddCareerTotals();
    ReportRace();
    if (InStory()) PlaceMissionLines();
    // Printed before ComputeCash credits the race, so the old balance stays visible until
    // FinishCounting writes the new one.
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    ComputeCash();
    UpdateDoubleMoney();
    // In story mode PlaceMissionLines has already decided about this panel, so it must not be
    // overridden here.
    if (!InStory()) SetShown(wrongWayPanel, Global::playModeType == Global::two_line);

    StartCounting();
    InvokeRepeating("checkInetStuff", 0.1f, 5.0f);
}

void ResultWindow::OnDisable() {
    GasTimerStop();
    CancelInvoke("checkInetStuff");
}

void ResultWindow::OnDestroy() {
    // The video handlers capture this window; leaving them subscribed would let a later event call
    // into a destroyed object.
    DropVideoHandlers();
}

// Adds differences against the counted fields. A race that ends at 3000 m adds 3.0; revived and
// ended again at 4200 m, it adds 1.2 rather than 4.2.
void ResultWindow::AddCareerTotals() {
    const GameController* race = Race();
    const PlayerCarControl* car = Car();
    if (!race || !car) return;
    // A revived race ends again with its totals so far: only what was added since the last end counts.
    Global::AddToScore(Keys::distanceTravelled, (race->distanceTravelled - countedDistance_) / 1000.0f);
    Global::AddToScore(Keys::nearMisses, car->overTaked - countedNearMisses_);
    Global::AddToScore(Keys::crashesTotal, race->crashes - countedCrashes_);
    // A peak is not a sum, so the speed is passed whole, without subtracting an earlier value.
    Global::UpdateScore(Keys::maxSpeed, car->maxSpeedInGame);
    // The marks move after the differences are taken; moving them earlier would make each
    // difference zero.
    countedDistance_ = race->distanceTravelled;
    countedNearMisses_ = car->overTaked;
    countedCrashes_ = race->crashes;
}

// Keeps a high score for one-way and two-way races outside story mode. Achievements follow a wider
// rule: they are reported in story mode too, but not for free or daily races.
void ResultWindow::ReportRace() {
    const GameController* race = Race();
    const PlayerCarControl* car = Car();
    if (!race || !car) return;
    const Global::PlayModeType mode = Global::playModeType;
    // Stored high scores are whole numbers: compare the truncated score with them.
    const long long score = static_cast<long long>(std::trunc(race->score));
    if (!InStory() && (mode == Global::one_line || mode == Global::two_line)) {
        const char* key = mode == Global::one_line ? Keys::scoreOneWay : Keys::scoreTwoWay;
        // The comparison is strict, so equalling the stored score does not count as a record.
        const bool record = score > Prefs().GetInt(key, 0);
        // The preference holds an int, so a larger score is capped at the int maximum instead of
        // wrapping.
        if (record) Prefs().SetInt(key, static_cast<int>(std::min<long long>(score, 2147483647LL)));
        SetShown(highScore, record);
        if (RaceServices::IsSignedIn()) RaceServices::SetLeaderboard(mode, score);
    }
    if (RaceServices::IsSignedIn() && mode != Global::free_mode && mode != Global::daily_race)
        RaceServices::ReportAchievements(car->maxSpeedInGame, car->overTaked, car->overTakedOver130,
                                         car->overTakedOver170, car->overTakedOver205, race->score);
    SetText(scoreText, std::to_string(score));
    SetText(overallDistance, Whole(race->distanceTravelled) + " m");
    SetText(over100, GameInterface::FormatNumber(GameInterface::ChangeFloat(race->over100Time, 2), 2) + " s");
    SetText(overtakes, std::to_string(car->overTaked));
    SetText(
        wrongWay,
        GameInterface::FormatNumber(GameInterface::ChangeFloat(race->oppositeDirectionTime, 2), 2) + " s");
}

// Stacks lines downward from the near-miss line's parent. If that parent is at y = 0 in a two-way
// race with neither a near-miss nor a wrong-way mission, the wrong-way panel goes to -70 and the
// missions to -140, -210 and so on.
void ResultWindow::PlaceMissionLines() {
    // The window can be enabled more than once; lines from the previous time would otherwise
    // remain under the new ones.
    for (const auto& line : missionLines_)
        if (line) engine::Destroy(line.Get());
    missionLines_.clear();
    std::vector<StageMission*> missions = StageController::Current().AvailableMissions();
    glm::vec3 point{0.0f};
    engine::Transform* lineParent = overtakesLine ? overtakesLine->GetTransform().Parent() : nullptr;
    // Starts one step lower because the near-miss line normally keeps its own row. Without a
    // parent the stack starts at the origin.
    if (lineParent) point = lineParent->LocalPosition() - glm::vec3(0.0f, kLineStep, 0.0f);
    const bool nearMissMission = std::any_of(missions.begin(), missions.end(), [](const StageMission* m) {
        return m->_Type == StageMission::MissionType::OVERTAKE;
    });
    // A near-miss mission brings a line with the same figure, so the fixed line is hidden and its
    // row is reused.
    if (nearMissMission) {
        SetShown(overtakesLine, false);
        if (lineParent) point = lineParent->LocalPosition();
    }
    if (Global::playModeType == Global::two_line && wrongWayPanel) {
        const bool wrongWayMission = std::any_of(missions.begin(), missions.end(), [](const StageMission* m) {
            return m->_Type == StageMission::MissionType::WRONG_WAY;
        });
        // The same replacement for the wrong-way figure: a mission for it hides the panel, which
        // then takes up no row.
        if (wrongWayMission) {
            wrongWayPanel->SetActive(false);
        } else {
            wrongWayPanel->SetActive(true);
            wrongWayPanel->GetTransform().SetLocalPosition(point);
            point.y -= kLineStep;
        }
    }
    engine::Transform* parent = oneWheel ? oneWheel->GetTransform().Parent() : nullptr;
    // Climbs to the grandparent where there is one, so new lines join the container of the rows
    // instead of a single row.
    if (parent && parent->Parent()) parent = parent->Parent();
    for (StageMission* mission : missions) {
        engine::Object* object = _Mission ? engine::Instantiate(_Mission) : nullptr;
        MissionUI* ui = object ? object->GetComponent<MissionUI>() : nullptr;
        // A mission whose line cannot be built is skipped before point moves, which leaves no gap
        // in the stack.
        if (!ui) continue;
        if (parent) object->GetTransform().SetParent(parent, false);
        // Set after the parent, because a local position has meaning only relative to it.
        object->GetTransform().SetLocalPosition(point);
        std::string name = mission->MissionName();
        // Mission names may span lines elsewhere; here each has a single row, so line breaks
        // become spaces.
        std::replace(name.begin(), name.end(), '\n', ' ');
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const std::string sprite = stageMissions ? stageMissions->SpriteOf(mission->_Type) : std::string();
        ui->Set(name, mission->_Condition, mission->Progress(), sprite);
        missionLines_.emplace_back(object);
        point.y -= kLineStep;
    }
}

// Recomputes the whole race and credits the difference from the columns stored last time. If
// distance cash was 300 at the first end and is 420 after a revive, session.distance is 120.
// Without race, car or tables nothing is credited and the columns stay as they were.
void ResultWindow::ComputeCash() {
    const GameController* race = Race();
    const PlayerCarControl* car = Car();
    if (!race || !car) return;
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return;
    const int stage = StageController::s_currentStageID;
    const CarInfo info = SelectedCarInfo();
    const CashRates rates{tables->CashDistance(stage), tables->CashNearMiss(stage), tables->CashFast(stage),
                          tables->CashWrongWay(stage)};
    const Cash now = RaceCash(
        rates, {race->distanceTravelled, car->overTaked, race->over100Time, race->oppositeDirectionTime,
                info.nearMissBonus, info.speedingBonus, info.wrongWayBonus});
    session.distance = now.distance - columns.distance;
    session.overtakes = now.overtakes - columns.overtakes;
    session.over100 = now.over100 - columns.over100;
    session.wrongWay = now.wrongWay - columns.wrongWay;
    sessionTotalMoney = session.Total();
    // Replaced after the subtraction, and stored undoubled, so the next difference compares like
    // with like.
    columns = now;
    totalMoneyCount = columns.Total();
    // Story mode stops here: the columns are ready to be shown, but no race cash reaches the
    // balance.
    if (InStory()) return;
    // Doubles both the shown total and the credited part: 420 in total with 120 new becomes 840
    // and 240.
    if (OwnsDoubleCash()) {
        totalMoneyCount *= 2;
        sessionTotalMoney *= 2;
    }
    // The money is in the balance before the counting starts, so leaving during the animation
    // loses none of it.
    RaceServices::CreditBalance(sessionTotalMoney, kSoft);
}

void ResultWindow::UpdateDoubleMoney() {
    const int owned = Prefs().GetInt(Keys::doubleMoney, 0);
    const int noAds = Prefs().GetInt(Keys::noAds, 0);
    std::string caption = RaceTexts::Get("race_doubleCashNoAds");
    if (owned == 1 && noAds == 0) {
        caption = RaceTexts::Get("race_noAdsForever");
    } else if (owned == 0 && noAds == 1) {
        caption = RaceTexts::Get("race_doubleCashForever");
    } else if ((owned == 1 && noAds == 1) || Prefs().GetInt(Keys::doubleMoneyNoAds, 0) == 1) {
        // Makes BuyDoubleMoney return at once. The flag is never cleared here, and the caption
        // stays at the bundle text.
        doubleCashBought = true;
    }
    SetText(doubleMoney, caption);
    if (!InStory()) SetText(doubleVideoText, std::to_string(2 * totalMoneyCount));
}

void ResultWindow::StartCounting() {
    overallDistanceCurr = overtakesCurr = over100Curr = wrongWayCurr = totalMoneyCurr = 0.0f;
    scorePhase = Phase::overallDistance;
    // Gives each column a quarter of `time`, whatever its size: 1.116 * 0.25 is 0.279 seconds, so
    // a column of 279 counts at 1000 per second.
    speed = static_cast<float>(columns.distance) / (time * 0.25f);
}

void ResultWindow::Update() {
    // Escape is ignored while counting, and also while the loading window is up, so it cannot
    // start a second scene change.
    if (scorePhase == Phase::none && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        const GameInterface* display = GameInterface::instance;
        if (!(display && display->loadingWindow && display->loadingWindow->ActiveInHierarchy())) Garage();
    }
    // Advances by frames, not seconds: 320 over 16 frames adds 20 per frame and ends on the
    // sixteenth. An amount of 0 ends on the first frame.
    if (addingMoney) {
        addedMoney += static_cast<float>(moneyCount) / static_cast<float>(addingFrameCount);
        if (addedMoney >= static_cast<float>(moneyCount)) {
            addingMoney = false;
            if (additionalMoneyCounting) additionalMoney += moneyCount;
            // Set after a purchase or a video reward, whose extra cash is not in the balance yet.
            // The replay for owned double cash leaves it false, which prevents paying twice.
            // Clearing it limits the credit to one per effect.
            if (creditMoneyBalance) {
                RaceServices::CreditBalance(moneyCount, kSoft);
                creditMoneyBalance = false;
            }
            SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
        }
        SetText(endMoney, std::to_string(RaceServices::GetMoney(kSoft) - startMoneyBalance));
    }
    const float dt = engine::Time::DeltaTime();
    // Counts `current` up to `total`; true once it got there.
    const auto count = [this, dt](float& current, int total, const engine::Ref<engine::TextMesh>& text) {
        current += speed * dt;
        const bool done = current >= static_cast<float>(total);
        // Clamped so that a long frame cannot show more than the column holds. A column of 0 is
        // done on its first frame.
        if (done) current = static_cast<float>(total);
        SetText(text, Whole(current));
        return done;
    };
    // Switches the phase and sets its speed together, since a speed left from the previous column
    // would give the wrong duration.
    const auto next = [this](Phase phase, int total) {
        scorePhase = phase;
        speed = static_cast<float>(total) / (time * 0.25f);
    };
    switch (scorePhase) {
        case Phase::overallDistance:
            if (count(overallDistanceCurr, columns.distance, overallDistanceMoney))
                next(Phase::overtakes, columns.overtakes);
            break;
        case Phase::overtakes:
            if (count(overtakesCurr, columns.overtakes, overtakesMoney))
                next(Phase::over100, columns.over100);
            break;
        case Phase::over100:
            if (count(over100Curr, columns.over100, over100Money)) next(Phase::oneWheel, 0);
            break;
        case Phase::oneWheel:
            // There is no cash column for this phase, so it passes on after one frame.
            next(Phase::wrongWay, columns.wrongWay);
            break;
        case Phase::wrongWay:
            if (count(wrongWayCurr, columns.wrongWay, wrongWayMoney)) {
                scorePhase = Phase::totalMoney;
                // The total uses the sound's length instead of a quarter of `time`: 600 over 1.2
                // seconds runs at 500 per second.
                speed = static_cast<float>(totalMoneyCount) / kCoinSoundSeconds;
            }
            break;
        case Phase::totalMoney:
            // No text is written while this runs; the total appears when FinishCounting is
            // reached.
            totalMoneyCurr += speed * dt;
            if (totalMoneyCurr >= static_cast<float>(totalMoneyCount)) FinishCounting(false);
            break;
        case Phase::breakCounting:
            FinishCounting(true);
            break;
        case Phase::afterCounting:
        case Phase::none:
            break;
    }
}

// Needed mainly when counting is cut short, because the columns not yet reached would keep their
// old texts.
void ResultWindow::ShowColumnTotals() {
    SetText(overallDistanceMoney, std::to_string(columns.distance));
    SetText(overtakesMoney, std::to_string(columns.overtakes));
    SetText(over100Money, std::to_string(columns.over100));
    SetText(wrongWayMoney, std::to_string(columns.wrongWay));
}

// Common end for a completed and an interrupted count. Moving to none lets Escape work and lets
// buttons act without delay.
void ResultWindow::FinishCounting(bool broken) {
    ShowColumnTotals();
    totalMoneyCurr = static_cast<float>(totalMoneyCount);
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
    SetText(endMoney, std::to_string(totalMoneyCount));
    scorePhase = Phase::none;
    // Owned double cash was credited with the race's cash; this replays the adding effect only.
    if (OwnsDoubleCash() || doubleCash) AddTotalMoney(broken ? totalMoneyCount : sessionTotalMoney, false);
}

// In story mode the doubling belongs to the StageSummary above this object and `money` is not
// used. Otherwise this only arms the effect that Update advances; calling it during a running
// effect starts that effect over with the new amount.
void ResultWindow::AddTotalMoney(int money, bool additional) {
    if (InStory()) {
        if (StageSummary* summary = GetObject().GetComponentInParent<StageSummary>()) summary->DoubleMoney();
        return;
    }
    moneyCount = money;
    addedMoney = 0.0f;
    addingMoney = true;
    addingFrameCount = kAddingFrames;
    additionalMoneyCounting = additional;
}

// While counting, the next Update prints the totals and the action follows half a second later, so
// the player sees the result first. With counting over, the action runs at once. The name must be
// a key in Methods.
void ResultWindow::InvokeAfterCounting(const std::string& action) {
    if (scorePhase != Phase::none) {
        scorePhase = Phase::breakCounting;
        Invoke(action, kBreakDelaySeconds);
    } else {
        CallMethod(action);
    }
}

void ResultWindow::Restart() {
    InvokeAfterCounting("RestartGame");
}

void ResultWindow::OpenNextStage() {
    InvokeAfterCounting("NextStage");
}

void ResultWindow::OpenShop() {
    InvokeAfterCounting("GoToShop");
}

void ResultWindow::OpenShopGas() {
    InvokeAfterCounting("GoToShopGas");
}

void ResultWindow::BuyDoubleMoney() {
    if (doubleCashBought) return;
    InvokeAfterCounting("Buy");
}

void ResultWindow::BuyHardMoney() {
    InvokeAfterCounting("Buy2");
}

void ResultWindow::Buy() {
    ShopManager* shop = ShopManager::instance.Get();
    if (!shop) return;
    // The store may answer after the race scene is gone: the action holds the window weakly.
    const engine::Ref<ResultWindow> self = this;
    // Installed before the order is placed, so the callback is ready however soon the store
    // answers.
    shop->succesAction = [self] {
        if (ResultWindow* window = self.Get()) window->OnPurchaseSuccesed();
    };
    shop->Buy(static_cast<ShopManager::PurchaseType>(purchaseType));
}

void ResultWindow::Buy2() {
    ShopManager* shop = ShopManager::instance.Get();
    if (!shop) return;
    const engine::Ref<ResultWindow> self = this;
    // Takes the same slot as in Buy, so each purchase has to install its own action.
    shop->succesAction = [self] {
        if (ResultWindow* window = self.Get()) window->AddHardMoney();
    };
    shop->Buy(ShopManager::Hard2);
}

// The race was already credited once, so a total of 500 is paid a second time when the adding
// effect ends. The credit flag must be set before that effect can finish.
void ResultWindow::OnPurchaseSuccesed() {
    creditMoneyBalance = true;
    AddTotalMoney(totalMoneyCount, false);
    UpdateDoubleMoney();
}

void ResultWindow::AddHardMoney() {
    RaceServices::CreditBalance(kHardPackAmount, kHard);
    UpdateCurrencyPanel();
}

void ResultWindow::RestartGame() {
    if (GameInterface* display = GameInterface::instance) display->Restart();
}

void ResultWindow::NextStage() {
    // The next stage has to be current before the restart, or the same stage would be raced again.
    StageController::CreateNextStageFromCurrent();
    RestartGame();
}

void ResultWindow::GoToShop() {
    if (GameInterface* display = GameInterface::instance) display->OpenShop();
}

void ResultWindow::GoToShopGas() {
    if (GameInterface* display = GameInterface::instance) display->OpenShopGas();
}

void ResultWindow::GoToGarage() {
    if (GameInterface* display = GameInterface::instance) display->OpenGarage();
}

void ResultWindow::Garage() {
    // Leaving for the menu after a win advances the stage as well, so the progress does not depend
    // on pressing the next-stage button.
    if (WonWithNextStage()) StageController::CreateNextStageFromCurrent();
    GoToMenu();
}

void ResultWindow::StageSelect() {
    Global::StageSelectFirst = true;
    if (WonWithNextStage()) StageController::CreateNextStageFromCurrent();
    GoToMenu();
}

// Leaves without the half-second delay of InvokeAfterCounting; the cash was credited earlier, so
// only animation is cut.
void ResultWindow::GoToMenu() {
    if (scorePhase != Phase::none) scorePhase = Phase::breakCounting;
    Global::canShowRater = Prefs().GetInt(kMenuTutorialProgress, 0) != 1;
    // The in-game ad and the rater exclude each other: the ad is allowed when the rater did not
    // show.
    Global::showInGameAd = !RaceServices::RaterTryShowing();
    RaceServices::ResetLeaderboardCache();
    // The destination is recorded before the loader scene is requested, since it is that scene
    // which gets loaded here.
    Global::sceneToLoad = "MainMenu";
    Global::loadingOperation = engine::Engine::Current().Scenes().LoadAsync("loader_scene");
}

void ResultWindow::WatchDoubleMoney() {
    Watch();
    doubleWatchActivated = false;
    Global::isNotShowingAdsRewardPopup = true;
}

// Without a cached video nothing is subscribed and input is released. Otherwise input stays
// blocked until VideoClosed.
void ResultWindow::Watch() {
    if (!RaceServices::IsRewardedVideoCached()) {
        Global::disableInput = false;
        return;
    }
    Global::flag_skip_bonus = true;
    // Clears handlers left from an earlier watch; a second subscription could pay the reward
    // twice.
    DropVideoHandlers();
    // The doubled cash is the video's reward: it is paid when the network reports it, not on closing.
    RaceServices::RewardedVideoReceivedRewardEvent().Subscribe(
        this, [this](const std::string& id) { AfterWatch(id); });
    RaceServices::RewardedVideoDismissedEvent().Subscribe(this,
                                                          [this](const std::string& id) { VideoClosed(id); });
    videoHandlers_ = true;
    RaceServices::TryShowRewardedVideo();
    Global::disableInput = true;
}

void ResultWindow::AfterWatch(const std::string& /*id*/) {
    // One video pays once. The dismissal handler stays subscribed because it still has to release
    // the input.
    RaceServices::RewardedVideoReceivedRewardEvent().Unsubscribe(this);
    creditMoneyBalance = true;
    AddTotalMoney(totalMoneyCount, false);
    doubleCash = true;
    // Keeps CheckInetStuff from offering the double button again when another video is cached.
    doubleWatchActivated = true;
    // The check cancels itself once it finds a video, so it is started again to refresh the revive
    // offer after this one was used.
    InvokeRepeating("checkInetStuff", 0.1f, 5.0f);
}

// Reached with or without a reward; it restores input and flags but pays nothing.
void ResultWindow::VideoClosed(const std::string& /*id*/) {
    DropVideoHandlers();
    Global::disableInput = false;
    Global::flag_skip_bonus = false;
}

void ResultWindow::DropVideoHandlers() {
    // Makes repeated calls harmless: closing, destroying and starting a new video all come through
    // here.
    if (!videoHandlers_) return;
    RaceServices::RewardedVideoReceivedRewardEvent().Unsubscribe(this);
    RaceServices::RewardedVideoDismissedEvent().Unsubscribe(this);
    videoHandlers_ = false;
}

// Sorts the offers into three states: offline, video ready, and online without a video. The first
// and last keep the repeating check alive, so the buttons recover by themselves when things
// change.
void ResultWindow::CheckInetStuff() {
    if (!platform::Device::IsConnected()) {
        SetShown(videoButton, false);
        SetShown(reviveButton, false);
        SetShown(doubleButton, false);
        SetShown(reviveNotActive, true);
        SetShown(doubleNotActive, true);
        SetText(noVideoText, RaceTexts::Get("race_noInternet"));
        if (noVideoText) noVideoText->GetObject().SetActive(true);
        return;
    }
    if (RaceServices::IsRewardedVideoCached()) {
        // With a video ready there is nothing left to wait for, so polling stops.
        CancelInvoke("checkInetStuff");
        if (!doubleWatchActivated) {
            SetShown(doubleButton, true);
            SetShown(doubleNotActive, false);
        }
        // Reviving needs both a remaining permission and a mode other than the time challenge;
        // otherwise the buttons keep their inactive look.
        if (ReviveWindow::s_CanRevive && Global::playModeType != Global::time_challenge) {
            SetShown(reviveButton, true);
            SetShown(reviveNotActive, false);
        }
        if (noVideoText) noVideoText->GetObject().SetActive(false);
        return;
    }
    // After a watched reward the "no video" message is left alone, as the double offer has been
    // used.
    if (!doubleWatchActivated) {
        SetShown(videoButton, false);
        SetText(noVideoText, RaceTexts::Get("race_noVideo"));
        if (noVideoText) noVideoText->GetObject().SetActive(true);
    }
    SetShown(reviveButton, false);
    SetShown(doubleButton, false);
    SetShown(reviveNotActive, true);
    SetShown(doubleNotActive, true);
}

void ResultWindow::Revive() {
    GameInterface* display = GameInterface::instance;
    if (ReviveWindow* revive = display ? display->reviveWindow.Get() : nullptr) revive->VideoRevive();
    Global::isNotShowingAdsRewardPopup = true;
}

void ResultWindow::HideButtons() {
    SetShown(reviveButton, false);
    SetShown(doubleButton, false);
    SetShown(reviveNotActive, true);
    SetShown(doubleNotActive, true);
}

void ResultWindow::TryRefillGas() {
    // Checked before any payment, so a full tank is not charged for.
    if (!TSVManager::instance || Global::CurrentFuel() >= Global::MaxGasSize()) return;
    RefillGas();
}

void ResultWindow::RefillGas() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return;
    const int price = tables->GasHardCost(Global::FuelCapacity());
    // The debit comes first and a refusal ends the refill, so fuel is not given without payment.
    if (!RaceServices::DebitBalance(price, kHard)) return;
    Global::SetFuelToFull();
    UpdateCurrencyPanel();
}

void ResultWindow::UpdateCurrencyPanel() {
    SetText(moneyText, std::to_string(RaceServices::GetMoney(kSoft)));
}

// Does nothing for unlimited fuel or a full tank. The IsInvoking test keeps a second call from
// adding another timer.
void ResultWindow::GasTimerStart() {
    if (!TSVManager::instance || Global::isUnlimited() || Global::CurrentFuel() >= Global::MaxGasSize())
        return;
    if (!IsInvoking("RefillTimer")) InvokeRepeating("RefillTimer", 1.0f, 1.0f);
}

void ResultWindow::GasTimerStop() {
    CancelInvoke("RefillTimer");
    // A tank that is not full keeps its stored time, from which RefillTimer works out the
    // remaining wait at the next opening.
    if (TSVManager::instance && Global::CurrentFuel() >= Global::MaxGasSize())
        Prefs().SetString(Keys::lastRefillTime, "");
}

// Ticks once a second: applies a due refill, then shows the rest of the wait. With TimeToRefill()
// at 10 and the stored time 200 seconds back, 600 - 200 - 1 leaves 399.
void ResultWindow::RefillTimer() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return;
    const DateTimeText::LocalTime now = DateTimeText::Now();
    const FuelRefill::Step step = FuelRefill::Next(*tables, Prefs().GetInt(Keys::fuelCapacity, 0),
                                                   Prefs().GetString(Keys::lastRefillTime, ""), now);
    // Saved before the wait is computed, because the time is read back from the preferences below.
    if (!step.storeTime.empty()) Prefs().SetString(Keys::lastRefillTime, step.storeTime);
    if (step.refilled) {
        Global::SetFuel(step.fuel);
        UpdateCurrencyPanel();
    }
    // The window shows a second less than the menu: the step it waits for lands on the following tick.
    const auto since = DateTimeText::TryParse(Prefs().GetString(Keys::lastRefillTime, ""));
    // A stored time that cannot be parsed counts as no wait left and takes the restart path.
    const long long left = since ? Global::TimeToRefill() * 60LL - (now - *since).count() - 1 : 0;
    if (left <= 0) {
        // Cancelled first, since GasTimerStart would otherwise find the timer running. It starts
        // again only while fuel is still missing, so a full tank ends the ticking.
        CancelInvoke("RefillTimer");
        GasTimerStart();
        return;
    }
    SetText(gasTimerText, FuelRefill::Countdown(left));
}
