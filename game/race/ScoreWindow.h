#pragma once
// A plain end-of-race window with fixed cash factors: it keeps the high score of its mode, counts four cash
// columns up and pays their total once the count is done. It works wherever a scene places it; no race scene
// of the game opens it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class ScoreWindow : public engine::Component {
public:
    enum class ScorePhase : int {
        overallDistance = 0,
        overtakes = 1,
        over100 = 2,
        wrongWay = 3,
        totalMoney = 4,
        none = 5
    };

    // Set in the scene.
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
    engine::Ref<engine::TextMesh> totalMoney;
    std::vector<engine::Ref<engine::Object>> buttons;

    ScorePhase scorePhase = ScorePhase::none;
    float speed = 100.0f;
    float waitTime = 0.5f;
    float overallDistanceCurr = 0.0f;
    float overtakesCurr = 0.0f;
    float over100Curr = 0.0f;
    float wrongWayCurr = 0.0f;
    float totalMoneyCurr = 0.0f;
    int overallDistanceMoneyCount = 0;
    int overtakesMoneyCount = 0;
    int over100MoneyCount = 0;
    int wrongWayMoneyCount = 0;
    int totalMoneyCount = 0;

protected:
    void Start() override;
    void Update() override;
};
