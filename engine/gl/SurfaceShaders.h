#pragma once
// The surface shader's variants, built the first time a draw needs one, and what every variant takes from
// the camera being drawn (projection, sun, headlights, fog, bend): a variant bound for the first time under
// a camera gets the camera's values then.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/gl/SurfaceShader.h"

namespace engine::gl {

class SurfaceShaders {
public:
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
        glm::vec3 sunColor{1.0f};
        glm::vec3 ambient{0.0f};
        // The night's headlights, for the surfaces drawn with them (SurfaceShader::Night).
        glm::vec3 lampPosition{0.0f};
        glm::vec3 lampDirection{0.0f, 0.0f, 1.0f};
        float lampCos = 1.0f;
        float lampRange = 1.0f;
        // No fog unless fog.y > fog.x (metres from the camera).
        glm::vec2 fog{0.0f};
        glm::vec3 fogColor{0.0f};
        bool bend = false;
        glm::vec2 bendAmount{0.0f};
        glm::vec3 bendOrigin{0.0f};
        glm::vec3 bendForward{0.0f, 0.0f, 1.0f};
    };

    // Builds and binds the plainest variant; false (with the driver's log) when it does not build.
    bool Ok();
    const std::string& Error() const { return error_; }

    void SetView(const View& view);
    // Binds the variant for a surface with these features (SurfaceShader::Feature), adding the view's fog and
    // bend; null when it does not build (the error is kept).
    const SurfaceShader* Use(unsigned features);
    // Forgets which variant is bound (another program was used since).
    void Unbind() { bound_ = nullptr; }

private:
    struct Variant {
        std::unique_ptr<SurfaceShader> shader;
        std::uint64_t view = 0;
    };
    void Upload(const SurfaceShader& shader) const;

    std::unordered_map<unsigned, Variant> variants_;
    const SurfaceShader* bound_ = nullptr;
    View view_;
    std::uint64_t viewStamp_ = 1;
    std::string error_;
};

}  // namespace engine::gl
