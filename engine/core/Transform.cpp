#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Lanes.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Values that round to 360 read as 0, as a player would expect of a heading.
    return wrapped >= 359.9995f ? 0.0f : wrapped;
}

// glm::angleAxis, without its sine and cosine for no turn at all, the usual case of two of the three Euler
// angles: the sine of +-0 is +-0 and its cosine 1, exactly.
glm::quat AxisTurn(float radians, const glm::vec3& axis) {
    if (radians == 0.0f) return glm::quat(1.0f, axis * (radians * 0.5f));
    return glm::angleAxis(radians, axis);
}

// glm's a * b, four lanes at a time: each column ((a0 * b.x + a1 * b.y) + a2 * b.z) + a3 * b.w.
glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
    const Lanes a0 = LoadLanes(a[0]);
    const Lanes a1 = LoadLanes(a[1]);
    const Lanes a2 = LoadLanes(a[2]);
    const Lanes a3 = LoadLanes(a[3]);
    glm::mat4 product;
    for (int c = 0; c < 4; ++c) {
        const glm::vec4& column = b[c];
        product[c] = StoreLanes(a0 * column.x + a1 * column.y + a2 * column.z + a3 * column.w);
    }
    return product;
}

// glm's m * v, four lanes at a time: (m0 * v.x + m1 * v.y) + (m2 * v.z + m3 * v.w).
glm::vec4 Multiply(const glm::mat4& m, const glm::vec4& v) {
    return StoreLanes((LoadLanes(m[0]) * v.x + LoadLanes(m[1]) * v.y) +
                      (LoadLanes(m[2]) * v.z + LoadLanes(m[3]) * v.w));
}

// Most turns set in a frame repeat ones of the frame before (a car holding its heading, a wheel spinning at a
// steady speed, the body's lean read back): the last conversions are remembered by the exact bits of their
// inputs (-0 and +0 are different keys, as they can give different results), which saves the sines, cosines
// and arc tangents. A plain table without constructors, so that each thread's copy needs no set-up.
template <std::size_t In, std::size_t Out>
struct ConversionMemo {
    static constexpr std::size_t kSlots = 128;
    struct Entry {
        std::uint32_t key[In];
        float value[Out];
        bool used;
    };
    Entry entries[kSlots];

    template <class Convert>
    void Get(const float (&input)[In], float (&output)[Out], Convert convert) {
        std::uint32_t key[In];
        std::memcpy(key, input, sizeof key);
        std::uint32_t hash = 0;
        for (const std::uint32_t bits : key)
            hash = (hash ^ bits) * 0x9E3779B1u;
        Entry& entry = entries[(hash >> 16) % kSlots];
        if (!entry.used || std::memcmp(entry.key, key, sizeof key) != 0) {
            convert(entry.value);
            std::memcpy(entry.key, key, sizeof key);
            entry.used = true;
        }
        std::memcpy(output, entry.value, sizeof output);
    }
};

glm::quat ComputeQuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return AxisTurn(r.y, glm::vec3(0, 1, 0)) * AxisTurn(r.x, glm::vec3(1, 0, 0)) *
           AxisTurn(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ComputeEulerFromQuat(const glm::quat& q) {
    // Inverse of QuatFromEuler: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace

void Transform::Changed() {
    changed_ = changeEpoch_;
    localStale_ = true;
    Invalidate();
}

void Transform::Invalidate() {
    // A stale matrix has stale matrices below it, so the walk stops at the first one already stale.
    if (worldStale_) return;
    worldStale_ = true;
    worldInverseStale_ = true;
    for (Transform* child : children_)
        child->Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    Assign(localRotation_, glm::normalize(rotation));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    Assign(localScale_, scale);
}

const glm::mat4& Transform::World() const {
    if (worldStale_) {
        // A parent that moved leaves the own part as it was: only the product with the parent is new.
        if (localStale_) {
            local_ = Multiply(
                Multiply(glm::translate(glm::mat4(1.0f), localPosition_), glm::mat4_cast(localRotation_)),
                glm::scale(glm::mat4(1.0f), localScale_));
            localStale_ = false;
        }
        world_ = parent_ ? Multiply(parent_->World(), local_) : local_;
        worldStale_ = false;
    }
    return world_;
}

const glm::mat4& Transform::WorldInverse() const {
    // Placing something under a parent asks for it: the race camera every frame, under an object that
    // mostly stands still.
    if (worldInverseStale_) {
        worldInverse_ = glm::inverse(World());
        worldInverseStale_ = false;
    }
    return worldInverse_;
}

glm::mat4 Transform::LocalToWorld() const {
    return World();
}

void Transform::SetPositionUnderParent(const glm::vec3& position) {
    Assign(localPosition_, parent_->InverseTransformPoint(position));
}

void Transform::SetRotation(const glm::quat& rotation) {
    Assign(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation));
}

glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(Multiply(World(), glm::vec4(local, 1.0f)));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(Multiply(WorldInverse(), glm::vec4(world, 1.0f)));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Changed();
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        Changed();
    }
    object_.OnParentChanged();
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent_)
        root = root->parent_;
    return *root;
}

Transform* Transform::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->object_.Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachAll() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->Changed();
    }
    children_.clear();
    Changed();
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    thread_local ConversionMemo<3, 4> memo;
    const float input[3] = {degrees.x, degrees.y, degrees.z};
    float q[4];
    memo.Get(input, q, [&](float(&value)[4]) {
        const glm::quat turn = ComputeQuatFromEuler(degrees);
        value[0] = turn.w;
        value[1] = turn.x;
        value[2] = turn.y;
        value[3] = turn.z;
    });
    return glm::quat(q[0], q[1], q[2], q[3]);
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& rotation) {
    thread_local ConversionMemo<4, 3> memo;
    const float input[4] = {rotation.w, rotation.x, rotation.y, rotation.z};
    float e[3];
    memo.Get(input, e, [&](float(&value)[3]) {
        const glm::vec3 euler = ComputeEulerFromQuat(rotation);
        value[0] = euler.x;
        value[1] = euler.y;
        value[2] = euler.z;
    });
    return {e[0], e[1], e[2]};
}

}  // namespace engine
