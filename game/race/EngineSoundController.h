#pragma once
// The player's engine sound: the audio device's engine-sound model on the event "V8", driven by RPM. The
// race controller revs it during the start roll; the car starts, stops and feeds it.
#include <memory>

#include "engine/audio/EngineSound.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EngineSoundController : public engine::Component {
public:
    static inline engine::Ref<EngineSoundController> instance;

    EngineSoundController();

    void StartEngine(float rpm);
    void StopEngine();
    void ResumeEngine();
    void SetRPM(float rpm);
    void SetLoad(float load);
    void SetVolume(float volume);

    const engine::EngineSound& Sound() const { return *sound_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::EngineSound> sound_;
};
