#pragma once
// The stage map's side panel: the picked stage's missions, time, fuel cost, recommended power and three-star
// reward, and the play button that takes the stage's fuel and starts it. It slides in from the right when a
// pin is picked and out again when the map is left.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/TextMesh.h"

class StageMenu : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> _StageTime, _FuelCost, _NearMisses, _WrongWay, _RecommndedPower,
        _UpgradeText, _3StarsReward;
    engine::Ref<engine::Object> _UpgradeIcon, fuelGroup, _StoryModeSelector, _CashModeSelector,
        _StoryModeButton, _CashModeButton;
    engine::Color _AvailableMissionColor{1.0f}, _UnavailableMissionColor{0.5f, 0.5f, 0.55f, 1.0f};

    // The panel's local x when shown; hidden it waits 350 further right.
    float _InitPos = 0.0f;
    bool hidden = true;

    void SetInfo(float stageTime);
    void Show();
    void Hide();
    void HideImmediate();
    void PlayStage();
    void SelectCashMode();
    void SelectStoryMode();
    void BackToUpgrade();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateInfo();
};
