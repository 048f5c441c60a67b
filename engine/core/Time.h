#pragma once
// The frame clock: scaled and unscaled frame times, time since start and since the scene loaded, and real
// time. Headless runs advance it by a fixed frame time, so a seeded run is repeatable.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled seconds since start; stands still at time scale 0.
    static double SinceStart() { return time_; }
    static double UnscaledSinceStart() { return unscaledTime_; }
    static double RealSinceStartup() { return realTime_; }
    static double SinceSceneLoaded() { return time_ - sceneLoadedAt_; }
    static float Scale() { return scale_; }
    static void SetScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }
    static std::uint64_t FrameCount() { return frameCount_; }

private:
    friend class Engine;
    friend class SceneManager;
    static void Reset();
    static void BeginFrame(float unscaledSeconds);
    static void MarkSceneLoaded() { sceneLoadedAt_ = time_; }

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline double sceneLoadedAt_ = 0.0;
    static inline float scale_ = 1.0f;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace engine
