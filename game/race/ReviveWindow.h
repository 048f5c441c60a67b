#pragma once
// The revive offer at a race's end: continue the same race once, for hard currency, by a rewarded video, or
// free in the very first race's lesson. A 5-second countdown runs out into the results.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/widgets/Popup.h"

class ReviveWindow : public engine::Component {
public:
    // The countdown steps of 0.1 s from 5 to 0.
    static constexpr int kCountdownSteps = 50;
    static constexpr const char* kFirstTutEnd = "FirstTutEnd";

    // Set in the scene.
    engine::Ref<engine::TextMesh> _CounterText;
    engine::Ref<engine::TextMesh> _HardPrice;
    engine::Ref<engine::Object> _VideoRevive;
    engine::Ref<engine::Object> _HardRevive;
    engine::Ref<engine::Object> _TutorialRevive;
    engine::Ref<Popup> _Popup;

    float _TimeScale = 1.0f;
    bool _IsCounterPaused = false;
    // A revive is still available in this race.
    static inline bool s_CanRevive = true;

    void Show();
    void Show(float duration);
    void HardRevive();
    void VideoRevive();
    void TutorialRevieve();
    void ResumeTime(const std::string& id);
    void Hide();
    // What the countdown shows now (5 down to 0).
    int CounterValue() const { return (stepsLeft_ + 5) / 10; }

    const engine::MethodTable& Methods() const override;

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void ExecuteRevive();
    void ReviveAfterWatched(const std::string& id);
    void ResetCar();
    void SkipRevive();
    void DropVideoHandlers();
    engine::Routine Countdown();

    int stepsLeft_ = kCountdownSteps;
    bool videoHandlers_ = false;
};
