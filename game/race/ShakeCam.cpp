/*
 * Sways a transform about its rest pose with smooth noise. Start records the local pose, and
 * Update adds noise to the position, the rotation or both, starting from the rest pose each time
 * so that offsets do not build up. NoiseTrack computes its three axes together in vector lanes and
 * keeps the gradients of the current noise cell between frames, while RestEuler keeps the
 * converted rest rotation.
 */
#include "game/race/ShakeCam.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using engine::FloorLanes;
using engine::LaneMask;
using engine::Lanes;

// Noise units per second at a speed of 1: the default 0.1 gives about two gentle swings a second.
constexpr float kNoiseRate = 20.0f;

// glm::simplex's constants, as glm rounds them to float.
const float c0 = static_cast<float>(0.211324865405187);
const float c1 = static_cast<float>(0.366025403784439);
const float c2 = static_cast<float>(-0.577350269189626);
const float c3 = static_cast<float>(0.024390243902439);

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

Lanes Select(LaneMask where, Lanes yes, Lanes no) {
    return where ? yes : no;
}

template <class Vector>
bool SameBits(const Vector& a, const Vector& b) {
    // Comparing bits can at worst take equal values such as 0 and -0 for different, which costs a
    // recomputation but does not change the result.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// glm::simplex of the points (x, row), one row per lane. Every lane does glm's operations in glm's order (its
// mod, max, abs and fract as glm defines them), which gives glm's values to the bit.
ShakeCam::NoiseTrack::NoiseTrack(float seed) : rows_{seed, seed + 31.7f, seed + 67.3f, seed} {}

void ShakeCam::NoiseTrack::Gradients(Lanes ix, Lanes iy, Lanes i1x, Lanes i1y) {
    const auto mod289 = [](Lanes v) {
        return v - FloorLanes(v * (static_cast<float>(1.0) / static_cast<float>(289.0))) * 289.0f;
    };
    const auto permute = [&](Lanes v) { return mod289(((v * 34.0f) + 1.0f) * v); };
    // Wrapping the cell into 0 to 289 keeps the products in permute small enough for float: cell
    // 290 becomes 1.
    ix = ix - 289.0f * FloorLanes(ix / 289.0f);
    iy = iy - 289.0f * FloorLanes(iy / 289.0f);
    const Lanes p[3] = {permute(permute(iy + 0.0f) + ix + 0.0f), permute(permute(iy + i1y) + ix + i1x),
                        permute(permute(iy + 1.0f) + ix + 1.0f)};
    for (int c = 0; c < 3; ++c) {
        // 41 points over a line, mapped onto a diamond.
        const Lanes scaled = p[c] * c3;
        const Lanes grad = 2.0f * (scaled - FloorLanes(scaled)) - 1.0f;
        // With grad = 0.75, h is 0.25 and a0 is -0.25.
        const Lanes h = Select(grad >= 0.0f, grad, -grad) - 0.5f;
        const Lanes a0 = grad - FloorLanes(grad + 0.5f);
        corners_.h[c] = h;
        corners_.a0[c] = a0;
        // A linear approximation that evens out the gradient lengths without a square root.
        corners_.scale[c] =
            static_cast<float>(1.79284291400159) - static_cast<float>(0.85373472095314) * (a0 * a0 + h * h);
    }
}

glm::vec3 ShakeCam::NoiseTrack::At(float time, float speed) {
    // The default speed of 0.1 moves 2 noise units along x each second.
    const Lanes vx = Splat(time * speed * kNoiseRate);
    const Lanes y = rows_;

    // First corner, then the other two.
    const Lanes skew = vx * c1 + y * c1;
    const Lanes ix = FloorLanes(vx + skew);
    const Lanes iy = FloorLanes(y + skew);
    const Lanes unskew = ix * c0 + iy * c0;
    const Lanes x0x = (vx - ix) + unskew;
    const Lanes x0y = (y - iy) + unskew;
    // Each grid cell splits into two triangles. The larger offset tells which one holds the point,
    // and so whether the middle corner is (1, 0) or (0, 1).
    const LaneMask xFirst = x0x > x0y;
    const Lanes i1x = Select(xFirst, Splat(1.0f), Splat(0.0f));
    const Lanes i1y = Select(xFirst, Splat(0.0f), Splat(1.0f));
    const Lanes x12x = (x0x + c0) - i1x;
    const Lanes x12y = (x0y + c0) - i1y;
    const Lanes x12z = x0x + c2;
    const Lanes x12w = x0y + c2;

    // The gradients depend only on the cell and the triangle, so they stay valid while the point
    // moves inside one. A change in a single lane recomputes all lanes.
    if (!known_ || !SameBits(ix, cellX_) || !SameBits(iy, cellY_) || !SameBits(xFirst, xFirst_)) {
        Gradients(ix, iy, i1x, i1y);
        cellX_ = ix;
        cellY_ = iy;
        xFirst_ = xFirst;
        known_ = true;
    }

    Lanes m[3] = {0.5f - (x0x * x0x + x0y * x0y), 0.5f - (x12x * x12x + x12y * x12y),
                  0.5f - (x12z * x12z + x12w * x12w)};
    const Lanes gx[3] = {x0x, x12x, x12z};
    const Lanes gy[3] = {x0y, x12y, x12w};
    Lanes sum{};
    for (int c = 0; c < 3; ++c) {
        // A corner's influence fades with squared distance and ends at 0.5. Without the clamp the
        // even power would turn distant corners positive again. A squared distance of 0.3 leaves
        // 0.2, which becomes 0.0016 after two squarings.
        m[c] = Select(m[c] < 0.0f, Splat(0.0f), m[c]);
        m[c] = m[c] * m[c];
        m[c] = m[c] * m[c];
        m[c] = m[c] * corners_.scale[c];
        const Lanes g = corners_.a0[c] * gx[c] + corners_.h[c] * gy[c];
        sum = c == 0 ? m[c] * g : sum + m[c] * g;
    }
    // The factor brings the sum to roughly -1 to 1, so the shake ranges act as amplitudes.
    const Lanes noise = 130.0f * sum;
    return {noise[0], noise[1], noise[2]};
}

const glm::vec3& ShakeCam::RestEuler() {
    // The key is the rotation itself, so a changed initialRotation is converted again without a
    // separate reset.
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
                                   positionNoise_.At(time, positionShakeSpeed) * positionShakeRange);
    if (type == NoiseType::Rotation || type == NoiseType::Dual) {
        // The noise is added to Euler angles and not to quaternion components, so the result is a
        // proper rotation and the range applies to each axis.
        const glm::vec3 euler =
            RestEuler() + rotationNoise_.At(time, rotationShakeSpeed) * rotationShakeRange;
        rotationQuat = engine::Transform::QuatFromEuler(euler);
        transform.SetLocalRotation(rotationQuat);
    }
}
