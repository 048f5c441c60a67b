/*
 * Passes the race's engine calls on to one sound object made in the constructor, while Awake
 * publishes the component through `instance` for other parts to find.
 */
#include "game/race/EngineSoundController.h"

#include "engine/audio/AudioDevice.h"

namespace {

// The engine idles under a light load until the race gives it more.
constexpr float kStartLoad = 0.1f;

}  // namespace

EngineSoundController::EngineSoundController()
    : sound_(engine::AudioDevice::Current().CreateEngineSound("V8")) {}

void EngineSoundController::Awake() {
    instance = this;
}

void EngineSoundController::OnDestroy() {
    // Only its own registration is cleared, so a newer controller stays reachable.
    if (instance == this) instance.Reset();
    sound_->Stop();
}

void EngineSoundController::StartEngine(float rpm) {
    sound_->Start();
    sound_->SetRpm(rpm);
    // Overwrites a load set before the start.
    sound_->SetLoad(kStartLoad);
}

void EngineSoundController::StopEngine() {
    sound_->Stop();
}

void EngineSoundController::ResumeEngine() {
    sound_->Resume();
}

void EngineSoundController::SetRPM(float rpm) {
    sound_->SetRpm(rpm);
}

void EngineSoundController::SetLoad(float load) {
    sound_->SetLoad(load);
}

void EngineSoundController::SetVolume(float volume) {
    sound_->SetVolume(volume);
}
