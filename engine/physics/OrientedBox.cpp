#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Lanes.h"

namespace engine {

namespace {

Lanes Row(const glm::vec3& v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

}  // namespace

bool OrientedBox::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[i])) >= halfSize[i]) return false;
    return true;
}

bool OrientedBox::HoldsCentreOf(const OrientedBox& other) const {
    static constexpr std::array<glm::vec3, 3> world{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
                                                    glm::vec3(0, 0, 1)};
    if (std::memcmp(&axes, &world, sizeof axes) != 0) return false;
    const LaneMask inside = AbsLanes(Row(other.center - center)) < Row(halfSize);
    // The separating-axis test below agrees with this answer whenever its rounding cannot beat the overlap.
    // With this box unturned its products with this box's axes are exact, so the rounding is a few units in
    // the last place of sums that the overlap exceeds by the other's half size on the other's face axes,
    // and by the slack times this box's half sizes on the edge axes. Both margins hold for half sizes not
    // far below this box's and axes no longer than 2 (rotations give unit axes).
    const float reach = 1e-5f * (halfSize.x + halfSize.y + halfSize.z);
    const LaneMask sized = Row(other.halfSize) > reach;
    const LaneMask bounded = (AbsLanes(Row(other.axes[0])) <= 2.0f) & (AbsLanes(Row(other.axes[1])) <= 2.0f) &
                             (AbsLanes(Row(other.axes[2])) <= 2.0f);
    const LaneMask all = inside & sized & bounded;
    return all[0] && all[1] && all[2];
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // A car inside a road piece's trigger is the common case: answered without the full test.
    if (HoldsCentreOf(other)) return true;
    // Separating-axis test over the 3 + 3 face axes and the 9 edge cross products. It runs for every moving
    // pair whose enclosing boxes meet, so it works on lanes: each lane does the scalar test's products and
    // sums in the scalar order, and as the test has no other effect, all 15 axes are tried at once.
    // r[i][j] = u_i . v_j for this box's axes u and the other's v; rows (lanes j) and columns (lanes i) of r
    // are worked out separately, with the same products summed in the same order.
    const auto column = [](const std::array<glm::vec3, 3>& axes, int k) {
        return Lanes{axes[0][k], axes[1][k], axes[2][k], 0.0f};
    };
    const Lanes u[3] = {column(axes, 0), column(axes, 1), column(axes, 2)};
    const Lanes v[3] = {column(other.axes, 0), column(other.axes, 1), column(other.axes, 2)};
    Lanes rows[3];
    Lanes absRows[3];
    Lanes absColumns[3];
    for (std::size_t i = 0; i < 3; ++i) {
        rows[i] = axes[i].x * v[0] + axes[i].y * v[1] + axes[i].z * v[2];
        absRows[i] = AbsLanes(rows[i]);
        absColumns[i] = AbsLanes(u[0] * other.axes[i].x + u[1] * other.axes[i].y + u[2] * other.axes[i].z);
    }
    const float a[3] = {halfSize.x, halfSize.y, halfSize.z};
    const float b[3] = {other.halfSize.x, other.halfSize.y, other.halfSize.z};
    const Lanes aLanes = {a[0], a[1], a[2], 0.0f};
    const Lanes bLanes = {b[0], b[1], b[2], 0.0f};
    const float d[3] = {other.center.x - center.x, other.center.y - center.y, other.center.z - center.z};
    const Lanes tLanes = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
    const float t[3] = {tLanes[0], tLanes[1], tLanes[2]};

    // This box's faces (lanes i), then the other's (lanes j).
    LaneMask apart =
        AbsLanes(tLanes) >= aLanes + (b[0] * absColumns[0] + b[1] * absColumns[1] + b[2] * absColumns[2]);
    const Lanes tOnOther = t[0] * rows[0] + t[1] * rows[1] + t[2] * rows[2];
    apart |= AbsLanes(tOnOther) >= (a[0] * absRows[0] + a[1] * absRows[1] + a[2] * absRows[2]) + bLanes;

    // Near-parallel edges make a cross product almost zero; the slack keeps such an axis from
    // separating boxes that the face axes already found overlapping.
    constexpr float slack = 1e-6f;
    Lanes slackRows[3];
    for (std::size_t i = 0; i < 3; ++i)
        slackRows[i] = absRows[i] + slack;
    // Lane j of the edge axes u_i x v_j: b[j1] and b[j2] with j1 = j + 1 and j2 = j + 2 (mod 3).
    const Lanes bNext = {b[1], b[2], b[0], 0.0f};
    const Lanes bAfter = {b[2], b[0], b[1], 0.0f};
    constexpr std::size_t next[3] = {1, 2, 0};
    constexpr std::size_t after[3] = {2, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t i1 = next[i];
        const std::size_t i2 = after[i];
        const Lanes& row = slackRows[i];
        const Lanes rowAfter = {row[2], row[0], row[1], 0.0f};
        const Lanes rowNext = {row[1], row[2], row[0], 0.0f};
        const Lanes ra = a[i1] * slackRows[i2] + a[i2] * slackRows[i1];
        const Lanes rb = bNext * rowAfter + bAfter * rowNext;
        const Lanes dist = t[i2] * rows[i1] - t[i1] * rows[i2];
        apart |= AbsLanes(dist) >= ra + rb;
    }
    return !(apart[0] || apart[1] || apart[2]);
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
