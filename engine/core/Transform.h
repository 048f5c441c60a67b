#pragma once
// Placement of a scene object in the race's world frame (y up, left-handed; yaw 90 degrees faces +x, forward
// is (sin yaw, 0, cos yaw)) and its place in the object hierarchy. Euler angles are degrees, applied z, x,
// then y.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return object_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position) { Assign(localPosition_, position); }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    // Most objects that move sit at the root: their local values are their world values.
    glm::vec3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(const glm::vec3& position) {
        if (parent_)
            SetPositionUnderParent(position);
        else
            SetLocalPosition(position);
    }
    glm::quat Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Moves by a world-space offset; Rotate turns about local axes (degrees).
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& localDegrees) {
        SetLocalRotation(localRotation_ * QuatFromEuler(localDegrees));
    }

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return WorldInverse(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    Transform* Parent() const { return parent_; }
    // With keepWorld the object stays where it is in the world; otherwise its local values are kept.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform& Root();
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Change stamps, for readers that keep what they worked out from a placement: take a stamp before
    // reading; the placement may have changed since when ChangedSince(stamp) is true (a change of the
    // values of this transform or of one above it, or a new parent), and has not otherwise.
    static std::uint64_t TakeChangeStamp() { return ++changeEpoch_; }
    bool ChangedSince(std::uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changed_ >= stamp) return true;
        return false;
    }

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& rotation);

private:
    friend class Object;
    friend class Engine;
    void DetachAll();
    // The world matrix and its inverse, kept until this transform or one above it changes.
    const glm::mat4& World() const;
    const glm::mat4& WorldInverse() const;
    void SetPositionUnderParent(const glm::vec3& position);
    // Sets one of the local values. Much is set every frame to what it already is (the road kept under the
    // car, a steady heading): a value equal to the bit leaves the placement as it was, so what was worked
    // out from it stays valid; a change stamps the transform.
    template <class Value>
    void Assign(Value& field, const Value& value) {
        if (std::memcmp(&field, &value, sizeof(Value)) == 0) return;
        field = value;
        Changed();
    }
    // Own values or parent changed: stamps this transform and marks the matrices from here down stale.
    void Changed();
    void Invalidate();

    Object& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldStale_ = true;
    mutable glm::mat4 worldInverse_{1.0f};
    mutable bool worldInverseStale_ = true;
    // The own part of world_ (position, rotation and scale), kept until this transform's values change.
    mutable glm::mat4 local_{1.0f};
    mutable bool localStale_ = true;
    // The stamp current at the last change (or at creation: no stamp taken before could have read it).
    std::uint64_t changed_ = changeEpoch_;
    static inline std::uint64_t changeEpoch_ = 1;
};

}  // namespace engine
