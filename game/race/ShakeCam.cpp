#include "game/race/ShakeCam.h"

#include <cstring>

#include <glm/gtc/noise.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Noise units per second at a speed of 1: the default 0.1 gives about two gentle swings a second.
constexpr float kNoiseRate = 20.0f;

}  // namespace

glm::vec3 ShakeCam::SmoothNoise(float time, float speed, float seed) {
    const float at = time * speed * kNoiseRate;
    return {glm::simplex(glm::vec2(at, seed)), glm::simplex(glm::vec2(at, seed + 31.7f)),
            glm::simplex(glm::vec2(at, seed + 67.3f))};
}

const glm::vec3& ShakeCam::RestEuler() {
    if (!restEulerKnown_ || std::memcmp(&restEulerOf_, &initialRotation, sizeof initialRotation) != 0) {
        restEuler_ = engine::Transform::EulerFromQuat(initialRotation);
        restEulerOf_ = initialRotation;
        restEulerKnown_ = true;
    }
    return restEuler_;
}

void ShakeCam::Start() {
    position = GetTransform().LocalPosition();
    initialRotation = GetTransform().LocalRotation();
    rotationQuat = initialRotation;
}

void ShakeCam::Update() {
    if (type == NoiseType::None) return;
    const auto time = static_cast<float>(engine::Time::SinceStart());
    engine::Transform& transform = GetTransform();
    if (type == NoiseType::Position || type == NoiseType::Dual)
        transform.SetLocalPosition(position +
                                   SmoothNoise(time, positionShakeSpeed, 0.0f) * positionShakeRange);
    if (type == NoiseType::Rotation || type == NoiseType::Dual) {
        const glm::vec3 euler =
            RestEuler() + SmoothNoise(time, rotationShakeSpeed, 113.0f) * rotationShakeRange;
        rotationQuat = engine::Transform::QuatFromEuler(euler);
        transform.SetLocalRotation(rotationQuat);
    }
}
