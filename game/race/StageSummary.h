#pragma once
// The end of a story stage, won or failed: stars from the time left, the stage reward (first time or
// repeat), the rewards of the missions reached, and double cash. A ResultWindow on the same object (or below
// it) fills the stage's lines and runs the buttons.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/race/StarsController.h"

class StageSummary : public engine::Component {
public:
    enum class ScorePhase : int { counting = 0, afterCounting = 1, none = 2 };

    // Set in the scene.
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::TextMesh> totalMoney;
    engine::Ref<engine::TextMesh> message;
    std::vector<engine::Ref<engine::Object>> buttons;
    engine::Ref<engine::Object> doubleVideoButton;
    engine::Ref<StarsController> _Stars;
    engine::Ref<engine::TextMesh> doubleVideoText;
    // The stars won, as text beside the star sprites.
    engine::Ref<engine::TextMesh> starsText;

    ScorePhase scorePhase = ScorePhase::none;
    float speed = 0.0f;
    float totalMoneyCurr = 0.0f;
    // The cash of this stage result.
    int totalMoneyCount = 0;
    int stars = 0;
    bool won = false;
    // What the missions reached paid.
    int missionsReward = 0;
    int missionsDone = 0;

    void Show();
    // Pays the stage cash once more and doubles the shown total.
    void DoubleMoney();
    void SetNewMoney();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void GrantRewards();
    // A summary is paid once, however often it is enabled (a revive from it, say, enables it again).
    bool paid_ = false;
    bool doubled_ = false;
};
