#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/UnitRange.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioDevice& AudioDevice::Current() {
    // The engine's hook holds the device, so it goes with the engine; the next engine makes a new one.
    static std::weak_ptr<AudioDevice> current;
    if (auto live = current.lock()) return *live;
    auto made = std::make_shared<AudioDevice>();
    current = made;
    made->Install(Engine::Current(), made);
    return *made;
}

void AudioDevice::Install(Engine& engine, const std::shared_ptr<AudioDevice>& self) {
    engine.AddHook(FramePhase::Render, [self] { self->Advance(Time::UnscaledDeltaTime()); });
}

void AudioDevice::Add(AudioSource* source) {
    if (sources_.size() >= 64 && sources_.size() == sources_.capacity()) Compact();
    sources_.emplace_back(source);
}

std::shared_ptr<EngineSound> AudioDevice::CreateEngineSound(std::string eventName) {
    auto sound = std::make_shared<EngineSound>(std::move(eventName));
    std::erase_if(engineSounds_, [](const auto& weak) { return weak.expired(); });
    engineSounds_.push_back(sound);
    return sound;
}

void AudioDevice::Compact() {
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) { return !ref; });
}

std::vector<AudioSource*> AudioDevice::ActiveSources() const {
    std::vector<AudioSource*> active;
    for (const auto& ref : sources_)
        if (AudioSource* s = ref.Get(); s && s->IsActiveAndEnabled()) active.push_back(s);
    return active;
}

std::vector<AudioDevice::VoiceState> AudioDevice::Voices() const {
    std::vector<VoiceState> voices;
    for (AudioSource* source : ActiveSources()) {
        const float volume = source->EffectiveVolume() * volume_;
        for (const AudioSource::Voice& v : source->Voices())
            voices.push_back(
                {v.id, v.clip, v.seconds, volume * v.volumeScale, source->pitch, v.loop, v.paused});
    }
    return voices;
}

std::vector<std::shared_ptr<EngineSound>> AudioDevice::EngineSounds() const {
    std::vector<std::shared_ptr<EngineSound>> live;
    for (const auto& weak : engineSounds_)
        if (auto sound = weak.lock()) live.push_back(std::move(sound));
    return live;
}

void AudioDevice::SetVolume(float volume) {
    volume_ = ClampUnit(volume);
}

void AudioDevice::Advance(float seconds) {
    // One pass drops the sources that are gone and moves the play heads of the others. Advancing a
    // source only moves its play head: no source is added or removed on the way.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].Get();
        if (!s) continue;
        if (s->IsActiveAndEnabled()) s->Advance(seconds);
        if (kept != i) sources_[kept] = std::move(sources_[i]);
        ++kept;
    }
    sources_.resize(kept);
}

}  // namespace engine
