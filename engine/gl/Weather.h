#pragma once
// Rain and snow as the window renderer draws them around the camera that shows the race: each 0 (off) to 1
// (the heaviest). Plain values, settable headless; WeatherEmitter ties them to an object's active state.
namespace engine::gl {

struct Weather {
    static inline float rain = 0.0f;
    static inline float snow = 0.0f;

    static void Reset() {
        rain = 0.0f;
        snow = 0.0f;
    }
};

}  // namespace engine::gl
