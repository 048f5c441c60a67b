#pragma once
// Base of the shapes the physics world knows. A collider is moved by its object's transform (no dynamics);
// while enabled on an active object it takes part in contacts, triggers and ray casts. Contact and trigger
// callbacks go to the components of the collider's root object.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class Collider : public Component {
public:
    // A trigger reports overlaps (OnTriggerEnter/Exit) instead of contacts and lets others pass through.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }

    // Where the collider is now, from its transform (also while disabled). Worked out again only after the
    // transform or the shape has changed.
    const OrientedBox& WorldBox() const {
        if (boxAt_ == 0 || GetTransform().ChangedSince(boxAt_)) Refresh();
        return box_;
    }
    // The world-aligned box around WorldBox, kept with it.
    const Bounds& WorldBounds() const {
        WorldBox();
        return bounds_;
    }

    // Creation order: ties and event order are decided by it, so runs repeat exactly.
    std::uint64_t Sequence() const { return sequence_; }

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    // Moves the box to where the transform has it now. Its axes and half sizes are written only when they
    // may differ from what the box holds, or when `whole` asks for all of it; returns whether they were.
    virtual bool PlaceBox(OrientedBox& box, bool whole) const = 0;
    // A shape value changed: ray casts see the new shape at once instead of at the next physics pass.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // Works the box out again from the transform as it is now.
    void Refresh() const;

    static inline std::uint64_t nextSequence_ = 1;
    std::uint64_t sequence_;
    bool trigger_ = false;
    bool registered_ = false;
    mutable OrientedBox box_;
    mutable Bounds bounds_;
    // The transform change stamp taken when box_ was worked out; 0: not worked out for this shape.
    mutable std::uint64_t boxAt_ = 0;
    // The physics world's pair search in which this shape stood still since the search before.
    std::uint64_t stillAt_ = 0;
};

}  // namespace engine
