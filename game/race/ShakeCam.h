#pragma once
// The wobble of the car's camera holder: its local position and rotation swing around their rest values by
// smooth noise, within ranges the race camera widens with speed. Speeds scale how fast the noise moves.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class ShakeCam : public engine::Component {
public:
    enum class NoiseType : int { None = 0, Position = 1, Rotation = 2, Dual = 3 };

    // Set in the scene.
    float positionShakeSpeed = 0.1f;
    glm::vec3 positionShakeRange{0.1f};
    float rotationShakeSpeed = 0.1f;
    // Degrees per axis.
    glm::vec3 rotationShakeRange{4.0f};
    NoiseType type = NoiseType::Dual;

    // The rest pose, kept when the component starts.
    glm::vec3 position{0.0f};
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat rotationQuat{1.0f, 0.0f, 0.0f, 0.0f};

    // A smooth vector of components in -1..1 along time; `seed` picks an independent track.
    static glm::vec3 SmoothNoise(float time, float speed, float seed);

protected:
    void Start() override;
    void Update() override;

private:
    // The rest rotation's Euler angles, worked out again only when the rest rotation changes.
    const glm::vec3& RestEuler();
    glm::quat restEulerOf_{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restEuler_{0.0f};
    bool restEulerKnown_ = false;
};
