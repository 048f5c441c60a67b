#pragma once
// Put on a scene's rain or snow object: while the object is active and the component enabled, the window
// draws that weather at `intensity`. Switching the object off (the weather rig's on/off calls) stops it.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/gl/Weather.h"

namespace engine::gl {

class WeatherEmitter : public Component {
public:
    enum class Kind { Rain, Snow };

    // Set in the scene.
    Kind kind = Kind::Rain;
    float intensity = 1.0f;

protected:
    void OnEnable() override { Level() = std::clamp(intensity, 0.0f, 1.0f); }
    void OnDisable() override { Level() = 0.0f; }

private:
    float& Level() const { return kind == Kind::Rain ? Weather::rain : Weather::snow; }
};

}  // namespace engine::gl
