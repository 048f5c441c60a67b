#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace engine {

bool OrientedBox::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[i])) >= halfSize[i]) return false;
    return true;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // Separating-axis test over the 3 + 3 face axes and the 9 edge cross products. It runs on plain arrays:
    // the vector types' indexed access does not fold away in these loops, and this test runs for every
    // moving pair whose enclosing boxes meet.
    float u[3][3];
    float v[3][3];
    for (int i = 0; i < 3; ++i) {
        u[i][0] = axes[static_cast<std::size_t>(i)].x;
        u[i][1] = axes[static_cast<std::size_t>(i)].y;
        u[i][2] = axes[static_cast<std::size_t>(i)].z;
        v[i][0] = other.axes[static_cast<std::size_t>(i)].x;
        v[i][1] = other.axes[static_cast<std::size_t>(i)].y;
        v[i][2] = other.axes[static_cast<std::size_t>(i)].z;
    }
    const float a[3] = {halfSize.x, halfSize.y, halfSize.z};
    const float b[3] = {other.halfSize.x, other.halfSize.y, other.halfSize.z};
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = u[i][0] * v[j][0] + u[i][1] * v[j][1] + u[i][2] * v[j][2];
            absR[i][j] = std::abs(r[i][j]);
        }
    const float d[3] = {other.center.x - center.x, other.center.y - center.y, other.center.z - center.z};
    float t[3];
    for (int i = 0; i < 3; ++i)
        t[i] = d[0] * u[i][0] + d[1] * u[i][1] + d[2] * u[i][2];

    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::abs(t[i]) >= a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) >= ra + b[j]) return false;
    }
    // Near-parallel edges make a cross product almost zero; the slack keeps such an axis from
    // separating boxes that the face axes already found overlapping.
    constexpr float slack = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absR[i][j] += slack;
    constexpr int next[3] = {1, 2, 0};
    constexpr int after[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const int i1 = next[i];
        const int i2 = after[i];
        for (int j = 0; j < 3; ++j) {
            const int j1 = next[j];
            const int j2 = after[j];
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(dist) >= ra + rb) return false;
        }
    }
    return true;
}

std::optional<OrientedBox::RayEntry> OrientedBox::Enter(const Ray& ray, float maxDistance) const {
    const glm::vec3 rel = ray.origin - center;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, axes[i]);
        const float dir = glm::dot(ray.direction, axes[i]);
        if (std::abs(o) >= halfSize[i]) inside = false;
        if (std::abs(dir) < 1e-12f) {
            if (std::abs(o) > halfSize[i]) return std::nullopt;
            continue;
        }
        float t0 = (-halfSize[i] - o) / dir;
        float t1 = (halfSize[i] - o) / dir;
        // Entering through the face the ray points against.
        const float sign = dir > 0.0f ? -1.0f : 1.0f;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            entryAxis = i;
            entrySign = sign;
        }
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return std::nullopt;
    }
    if (inside || entryAxis < 0 || tNear < 0.0f || tNear > maxDistance) return std::nullopt;
    return RayEntry{tNear, axes[entryAxis] * entrySign};
}

}  // namespace engine
