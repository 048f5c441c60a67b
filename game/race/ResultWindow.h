#pragma once
// The end of an endless race (one-way, two-way, time challenge, free ride): adds the race to the career
// totals, keeps the high score, reports the leaderboard score and achievements, works out the race cash from
// four columns and credits it at once, counts the columns up on screen and offers double cash, a revive by
// video, fuel refill and the fuel timer. The same component on the story summary fills the stage's lines,
// hands double cash to the summary and credits no race cash.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/race/MissionUI.h"
#include "game/race/StageMissions.h"

class ResultWindow : public engine::Component {
public:
    enum class ScorePhase : int {
        overallDistance = 0,
        overtakes = 1,
        over100 = 2,
        oneWheel = 3,
        wrongWay = 4,
        totalMoney = 5,
        afterCounting = 6,
        breakCounting = 7,
        none = 8
    };
    // The four cash columns of a race, each truncated on its own.
    struct Cash {
        int distance = 0;
        int overtakes = 0;
        int over100 = 0;
        int wrongWay = 0;
        int Total() const { return distance + overtakes + over100 + wrongWay; }
    };
    // Seconds of the coin sound, over which the total counts up.
    static constexpr float kCoinSoundSeconds = 1.2f;
    static constexpr int kAddingFrames = 16;
    static constexpr const char* kMenuTutorialProgress = "MenuTutorialProgress";

    // Set in the scene: texts.
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::TextMesh> overallDistance;
    engine::Ref<engine::TextMesh> overallDistanceMoney;
    engine::Ref<engine::TextMesh> overtakes;
    engine::Ref<engine::TextMesh> overtakesMoney;
    engine::Ref<engine::TextMesh> over100;
    engine::Ref<engine::TextMesh> over100Money;
    engine::Ref<engine::TextMesh> wrongWay;
    engine::Ref<engine::TextMesh> wrongWayMoney;
    engine::Ref<engine::TextMesh> endMoney;
    engine::Ref<engine::TextMesh> doubleMoney;
    engine::Ref<engine::TextMesh> noVideoText;
    engine::Ref<engine::TextMesh> doubleVideoText;
    engine::Ref<engine::TextMesh> gasTimerText;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::TextMesh> priceText2;
    // Only its position is used: the mission lines stand under its grandparent.
    engine::Ref<engine::Object> oneWheel;
    // Set in the scene: objects.
    engine::Ref<engine::Object> highScore;
    engine::Ref<engine::Object> videoButton;
    engine::Ref<engine::Object> reviveButton;
    engine::Ref<engine::Object> reviveNotActive;
    engine::Ref<engine::Object> doubleButton;
    engine::Ref<engine::Object> doubleNotActive;
    engine::Ref<engine::Object> wrongWayPanel;
    engine::Ref<engine::Object> restartButton;
    engine::Ref<engine::Object> nextStageButton;
    engine::Ref<engine::Object> shopButton;
    engine::Ref<engine::Object> fuelButtonGroup;
    engine::Ref<engine::Object> refillGasButton;
    engine::Ref<engine::Object> hardPurchase;
    // The near-miss line of the story summary and the mission line template.
    engine::Ref<engine::Object> overtakesLine;
    engine::PrefabRef _Mission;
    engine::Ref<StageMissions> stageMissions;

    // Counting.
    ScorePhase scorePhase = ScorePhase::none;
    float speed = 250.0f;
    float time = 1.116f;
    float overallDistanceCurr = 0.0f;
    float overtakesCurr = 0.0f;
    float over100Curr = 0.0f;
    float wrongWayCurr = 0.0f;
    float totalMoneyCurr = 0.0f;

    // Column totals of this race, kept across the enablings of a revived race.
    Cash columns;
    int totalMoneyCount = 0;
    // What the latest end of race added.
    Cash session;
    int sessionTotalMoney = 0;
    int additionalMoney = 0;

    bool doubleCash = false;
    bool doubleCashBought = false;
    bool doubleWatchActivated = false;
    // ShopManager::PurchaseType offered: no ads, double cash, or both.
    int purchaseType = 8;

    // Delayed credit.
    bool addingMoney = false;
    bool creditMoneyBalance = false;
    bool additionalMoneyCounting = false;
    int addingFrameCount = kAddingFrames;
    int moneyCount = 0;
    float addedMoney = 0.0f;
    int startMoneyBalance = 0;

    // A cash row: metres per cash, and cash per near miss, per second above 100 km/h and on the wrong side.
    struct CashRates {
        int perDistance = 0;
        int nearMiss = 0;
        int fast = 0;
        int wrongWay = 0;
    };
    // What a race drove, and the car's bonuses (1 adds nothing).
    struct RaceFigures {
        float distanceMetres = 0.0f;
        int nearMisses = 0;
        float over100Seconds = 0.0f;
        float wrongWaySeconds = 0.0f;
        float nearMissBonus = 1.0f;
        float speedingBonus = 1.0f;
        float wrongWayBonus = 1.0f;
    };
    // The cash columns of a race, in single precision, each truncated toward zero on its own.
    static Cash RaceCash(const CashRates& rates, const RaceFigures& race);

    void Show();
    void GasTimerStop();
    void UpdateCurrencyPanel();
    void StartCounting();
    bool Counting() const { return scorePhase != ScorePhase::none; }

    // The window's buttons.
    void Restart();
    void OpenNextStage();
    void BuyDoubleMoney();
    void BuyHardMoney();
    void WatchDoubleMoney();
    void GoToGarage();
    void OpenShop();
    void OpenShopGas();
    void Revive();
    void TryRefillGas();
    void HideButtons();
    void Garage();
    void StageSelect();
    // The delayed targets of the buttons above.
    void RestartGame();
    void NextStage();
    void GoToShop();
    void GoToShopGas();
    void Buy();
    void Buy2();
    void RefillGas();
    void RefillTimer();
    void CheckInetStuff();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool InStory() const;
    void AddTotalMoney(int money, bool additional);
    void UpdateDoubleMoney();
    void InvokeAfterCounting(const std::string& action);
    void ShowColumnTotals();
    void FinishCounting(bool broken);
    void AddCareerTotals();
    void ReportRace();
    void PlaceMissionLines();
    void ComputeCash();
    void GasTimerStart();
    void GoToMenu();
    void Watch();
    void OnPurchaseSuccesed();
    void AddHardMoney();
    void AfterWatch(const std::string& id);
    void VideoClosed(const std::string& id);
    void DropVideoHandlers();
    bool OwnsDoubleCash() const;
    void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value);

    // What the career totals and the cash already hold of this race.
    float countedDistance_ = 0.0f;
    int countedNearMisses_ = 0;
    int countedCrashes_ = 0;
    bool videoHandlers_ = false;
    std::vector<engine::Ref<engine::Object>> missionLines_;
};
