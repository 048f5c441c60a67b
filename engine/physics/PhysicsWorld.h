#pragma once
// The colliders of one engine and what happens between them. Created on first use and hooked into the
// engine's physics phase (after the late step): each pass reads every collider's place from its transform,
// finds the pairs that overlap and sends enter and exit callbacks for the pairs that began or ended, exits
// first, each in creation order of the colliders. Two non-triggers make a contact; a trigger on either side
// makes a trigger pair; colliders under one root object never pair. Callbacks go to every component of a
// collider's root object (enabled or not) while that root is active and not being destroyed.
// A pair also ends when a side is disabled or its object deactivated (exits at once), or destroyed (exits at
// the next pass, or when it is freed if that comes first); the side that went away hears of it only while
// its root is still active. Ray casts test the places read at the last pass; colliders enabled or reshaped
// since are read afresh. The world goes away with its engine.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Engine;
class Object;

class PhysicsWorld {
public:
    // The current engine's world, created (and hooked into the frame) when there is none yet.
    static PhysicsWorld& Get();
    // The current engine's world, or null before the first collider.
    static PhysicsWorld* Find();

    explicit PhysicsWorld(const Engine& engine) : engine_(&engine) {}
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The frame's pass.
    void Step();
    // Reads every collider's place now, for ray casts after moving things within a frame.
    void SyncTransforms();

    // The closest collider the ray enters within maxDistance (hit may be null to ask only whether any is
    // hit). Colliders containing the origin are not hit.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit* hit);

    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class Collider;

    struct Shape {
        Collider* collider;
        const Object* root;
        OrientedBox box;
        glm::vec3 min;
        glm::vec3 max;
        // Read again since the last pair search.
        bool moved;
        // The transform change stamp taken just before the place was read.
        std::uint64_t readAt;
    };
    struct Pair {
        Collider* a;
        Collider* b;
        std::uint64_t seqA;
        std::uint64_t seqB;
        bool trigger;
        bool enteredA = false;
        bool enteredB = false;
    };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        bool toA;
        bool toB;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkShapeChanged(Collider& collider);

    static Shape MakeShape(Collider& collider, std::uint64_t stamp = 0);
    // Reads the shape's place and root from its collider now.
    static void Place(Shape& shape, std::uint64_t stamp);
    static bool PairLess(const Pair& x, const Pair& y);
    Pair* FindPair(std::uint64_t seqA, std::uint64_t seqB, bool trigger);
    // The pairs with a side that moved since the last search and that overlap now, in pair order.
    void TestMoved(std::vector<Pair>& tested);
    // Whether the pair list is what this search found.
    bool PairsUnchanged(const std::vector<Pair>& tested) const;
    // The pairs this search found: the tested ones and those carried over from the pair list.
    void CarryOver(const std::vector<Pair>& tested, std::vector<Pair>& found) const;
    void DeliverEnter(const Event& event);
    static void Deliver(Collider& self, Collider& other, bool trigger, bool enter);
    bool TestShape(const Shape& shape, const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers,
                   RaycastHit* best) const;

    const Engine* engine_;
    // Registered colliders in creation order.
    std::vector<Collider*> colliders_;
    // Places read at the last pass, sorted by min x, and the widest x span among them.
    std::vector<Shape> shapes_;
    float widestSpanX_ = 0.0f;
    // Enabled or reshaped since the last pass: read afresh by every ray cast.
    std::vector<Collider*> fresh_;
    // Overlapping pairs, sorted by creation order of both colliders.
    std::vector<Pair> pairs_;
    // Pair searches so far: a collider whose shape stood still since the last one carries the number of
    // the current one.
    std::uint64_t pass_ = 0;
    // Storage of the last pass's lists, reused by the next.
    std::vector<Pair> spareFound_;
    std::vector<Pair> spareMerged_;
    std::vector<Pair> spareTested_;
    bool queriesHitTriggers_ = true;

    // Owned by the engine's physics hook, so it dies with the engine's hooks.
    static inline PhysicsWorld* instance_ = nullptr;
};

}  // namespace engine
