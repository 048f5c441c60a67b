/*
 * Keeps one shader per feature set, built the first time it is asked for, and hands it out bound
 * and loaded with the current view. SetView stores the view and raises a stamp; Use compares that
 * stamp with the variant's own, so each program gets the view's uniforms at most once per view.
 */
#include "engine/gl/SurfaceShaders.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

bool SurfaceShaders::Ok() {
    return Use(0) != nullptr;
}

// Clearing bound_ makes the next Use go past its early return, even for the same features, and so
// reach the upload.
void SurfaceShaders::SetView(const View& view) {
    view_ = view;
    ++viewStamp_;
    bound_ = nullptr;
}

const SurfaceShader* SurfaceShaders::Use(unsigned features) {
    using F = SurfaceShader::Feature;
    // Fog counts only when its end lies beyond its start, which also keeps the shader's division
    // by their difference away from zero.
    if (view_.fog.y > view_.fog.x) features |= F::Fog;
    if (view_.bend) features |= F::Bend;
    // Assumes that no other program has been made current since the last Use.
    if (bound_ && bound_->Features() == features) return bound_;
    Variant& variant = variants_[features];
    // A variant that failed to build stays in the map, so it is not compiled again and each
    // request for it returns null.
    if (!variant.shader) {
        variant.shader = std::make_unique<SurfaceShader>(features);
        if (!variant.shader->Ok()) error_ = variant.shader->Error();
    }
    if (!variant.shader->Ok()) return nullptr;
    variant.shader->Use();
    bound_ = variant.shader.get();
    if (variant.view != viewStamp_) {
        Upload(*bound_);
        variant.view = viewStamp_;
    }
    return bound_;
}

void SurfaceShaders::Upload(const SurfaceShader& shader) const {
    const auto& at = shader.At();
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
    glUniform3fv(at.cameraPosition, 1, glm::value_ptr(view_.cameraPosition));
    glUniform3fv(at.sunDirection, 1, glm::value_ptr(view_.sunDirection));
    glUniform3fv(at.sunColor, 1, glm::value_ptr(view_.sunColor));
    glUniform3fv(at.ambient, 1, glm::value_ptr(view_.ambient));
    glUniform3fv(at.lampPosition, 1, glm::value_ptr(view_.lampPosition));
    glUniform3fv(at.lampDirection, 1, glm::value_ptr(view_.lampDirection));
    glUniform1f(at.lampCos, view_.lampCos);
    glUniform1f(at.lampRange, view_.lampRange);
    glUniform2fv(at.fog, 1, glm::value_ptr(view_.fog));
    glUniform3fv(at.fogColor, 1, glm::value_ptr(view_.fogColor));
    const glm::vec3& forward = view_.bendForward;
    // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    glUniform2fv(at.bend, 1, glm::value_ptr(view_.bendAmount));
    glUniform3fv(at.bendOrigin, 1, glm::value_ptr(view_.bendOrigin));
    glUniform3fv(at.bendForward, 1, glm::value_ptr(forward));
    glUniform3fv(at.bendRight, 1, glm::value_ptr(right));
}

}  // namespace engine::gl
