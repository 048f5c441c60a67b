#pragma once
// The wobble of the car's camera holder: its local position and rotation swing around their rest values by
// smooth noise, within ranges the race camera widens with speed. Speeds scale how fast the noise moves.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Lanes.h"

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

    // A smooth vector of components in -1..1 along time, glm's simplex noise on three rows picked by `seed`.
    // The noise's gradients depend only on the lattice cell a point falls in, and time crosses a cell over
    // many frames: the track keeps the gradients of the cell it sampled last.
    class NoiseTrack {
    public:
        explicit NoiseTrack(float seed);
        glm::vec3 At(float time, float speed);

    private:
        struct Corners {
            engine::Lanes a0[3];
            engine::Lanes h[3];
            // The gradient's length folded into the corner's weight.
            engine::Lanes scale[3];
        };
        void Gradients(engine::Lanes ix, engine::Lanes iy, engine::Lanes i1x, engine::Lanes i1y);

        engine::Lanes rows_;
        bool known_ = false;
        // The cell the gradients are for: its corner (before wrapping) and which of its two triangles.
        engine::Lanes cellX_{};
        engine::Lanes cellY_{};
        engine::LaneMask xFirst_{};
        Corners corners_{};
    };

protected:
    void Start() override;
    void Update() override;

private:
    // The rest rotation's Euler angles, worked out again only when the rest rotation changes.
    const glm::vec3& RestEuler();
    glm::quat restEulerOf_{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restEuler_{0.0f};
    bool restEulerKnown_ = false;
    NoiseTrack positionNoise_{0.0f};
    NoiseTrack rotationNoise_{113.0f};
};
