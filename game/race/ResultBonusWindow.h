#pragma once
// The end of the daily race: near misses times the daily reward, paid at once, after an interstitial chance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class ResultBonusWindow : public engine::Component {
public:
    enum class ScorePhase : int { counting = 0, afterCounting = 1, none = 2 };

    // Set in the scene.
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::TextMesh> overtakes;
    engine::Ref<engine::TextMesh> totalMoney;
    engine::Ref<engine::Object> button;

    ScorePhase scorePhase = ScorePhase::none;
    float speed = 0.0f;
    float totalMoneyCurr = 0.0f;
    int totalMoneyCount = 0;

    // The daily cash of a number of near misses, for the stored double cash and the location.
    static int DailyCash(int nearMisses);

    void Show();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool paid_ = false;
};
