#pragma once
// The engine-sound model of a car: an event (the game's is "V8") that is started, stopped and resumed, with
// RPM, load (0..1) and volume (0..1) parameters. The mixer synthesises the sound from those parameters, so
// they are atomics: the main thread writes them, the audio thread reads each once per mix.
// Made by AudioDevice::CreateEngineSound; the device lists it while someone holds it.
#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

class EngineSound {
public:
    explicit EngineSound(std::string eventName = "V8");

    const std::string& EventName() const { return eventName_; }
    std::uint64_t Id() const { return id_; }

    // Starts the event from the beginning; Resume starts it again without restarting it.
    void Start();
    void Stop() { playing_.store(false); }
    void Resume() { playing_.store(true); }
    bool IsPlaying() const { return playing_.load(); }
    // How often the event was started from the beginning.
    int StartCount() const { return startCount_.load(); }

    void SetRpm(float rpm) { rpm_.store(rpm); }
    float Rpm() const { return rpm_.load(); }
    void SetLoad(float load) { load_.store(load); }
    float Load() const { return load_.load(); }
    void SetVolume(float volume) { volume_.store(volume); }
    float Volume() const { return volume_.load(); }

private:
    std::string eventName_;
    std::uint64_t id_;
    std::atomic<bool> playing_{false};
    std::atomic<int> startCount_{0};
    std::atomic<float> rpm_{1000.0f};
    std::atomic<float> load_{0.0f};
    std::atomic<float> volume_{1.0f};
};

}  // namespace engine
