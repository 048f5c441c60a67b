/*
 * Shakes a camera about a stored pose until the intensity runs out. On finds or adds the
 * component, StartShake fixes the pose and strength, Update applies random offsets and changes the
 * intensity, and StopShake puts the pose back.
 */
#include "game/race/Shake.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

// A uniform point inside the unit sphere, in a fixed number of draws.
glm::vec3 InsideUnitSphere() {
    const float z = engine::Random::Range(-1.0f, 1.0f);
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const float ring = std::sqrt(1.0f - z * z);
    // An even z and angle spread directions evenly over the sphere; the cube root then spreads
    // points evenly through the volume instead of crowding the centre, so a draw of 0.125 gives a
    // radius of 0.5.
    const float radius = std::cbrt(engine::Random::Value());
    return glm::vec3(ring * std::cos(angle), ring * std::sin(angle), z) * radius;
}

}  // namespace

Shake& Shake::On(engine::Object& camera) {
    if (Shake* shake = camera.GetComponent<Shake>()) return *shake;
    return camera.AddComponent<Shake>();
}

void Shake::Awake() {
    _instance = this;
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();
    initialIntensity = intensity;
    initialIntensityLimit = intensityLimit;
}

void Shake::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void Shake::StartShake(float shakeIntensity, float shakeDecay, float shakeLimit, bool growFirst) {
    customIntensity = shakeIntensity > 0.0f ? shakeIntensity : intensity;
    customDecay = shakeDecay > 0.0f ? shakeDecay : decay;
    customIntensityLimit = shakeLimit > 0.0f ? shakeLimit : intensityLimit;
    customAddDecay = growFirst;
    // A running shake keeps its strength and its centre; taking the centre again now would store a
    // displaced pose as the rest pose.
    if (shaking) return;
    intensity = customIntensity;
    decay = customDecay;
    intensityLimit = customIntensityLimit;
    addDecay = customAddDecay;
    startDecay = !addDecay;
    // The camera may have rolled on since the last shake: this one centres on where it is now.
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();
    shaking = true;
}

void Shake::Update() {
    if (!shaking) return;
    engine::Transform& transform = GetTransform();
    const glm::vec3 offset = InsideUnitSphere() * intensity;
    const glm::vec3 now = transform.Position();
    transform.SetPosition({now.x, initialPosition.y + offset.y, initialPosition.z + offset.z});
    // The product of two draws stays within the intensity but falls mostly near zero, so strong
    // twists are rare.
    auto jitter = [this] { return engine::Random::Range(-intensity, intensity) * engine::Random::Value(); };
    glm::quat rotation = initialRotation;
    rotation.x += jitter();
    rotation.y += jitter();
    rotation.z += jitter();
    rotation.w += jitter();
    // Jittered components no longer make a rotation until scaled back to unit length.
    transform.SetRotation(glm::normalize(rotation));

    // The change is per frame, not per second: 0.032 shrinking by 0.00025 lasts about 128 frames.
    // An intensity already at the limit grows for one frame before it shrinks.
    if (!startDecay) {
        intensity += decay;
        if (intensity >= intensityLimit) startDecay = true;
    } else {
        intensity -= decay;
    }
    if (intensity <= 0.0f) StopShake();
}

void Shake::StopShake() {
    shaking = false;
    intensity = initialIntensity;
    intensityLimit = initialIntensityLimit;
    engine::Transform& transform = GetTransform();
    const glm::vec3 now = transform.Position();
    // x is kept as it is now, so the end of a shake does not pull the camera back along the road.
    transform.SetPosition({now.x, initialPosition.y, initialPosition.z});
    transform.SetRotation(initialRotation);
}
