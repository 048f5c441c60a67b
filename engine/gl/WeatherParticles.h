#pragma once
// Rain (falling streaks) and snow (drifting flakes) in a box of air that travels with the race camera. The
// particles live on the GPU: each has a fixed seed and the shader moves it with time, wrapping it through the
// box, so driving through the weather costs no work per particle. Intensity picks how many are drawn.
#include <memory>

#include <glm/glm.hpp>

#include "engine/gl/GpuMesh.h"
#include "engine/gl/Program.h"

namespace engine::gl {

class WeatherParticles {
public:
    static constexpr int MaxDrops = 9000;
    static constexpr int MaxFlakes = 5000;

    WeatherParticles();
    bool Ok() const { return program_.Ok(); }
    const std::string& Error() const { return program_.Error(); }

    // Draws into the bound target with blending; depth is tested, not written.
    void Draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
              const glm::vec3& cameraForward, float seconds, float rain, float snow, float viewportHeight);

private:
    Program program_;
    std::unique_ptr<GpuMesh> drops_;
    std::unique_ptr<GpuMesh> flakes_;
};

}  // namespace engine::gl
