#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* world = Find()) return *world;
    Engine& engine = Engine::Current();
    auto world = std::make_shared<PhysicsWorld>(engine);
    instance_ = world.get();
    // The hook holds the only owner: when the engine drops its hooks, the world goes with them.
    engine.AddHook(FramePhase::Physics, [world] { world->Step(); });
    return *instance_;
}

PhysicsWorld* PhysicsWorld::Find() {
    if (!instance_ || !Engine::HasCurrent() || instance_->engine_ != &Engine::Current()) return nullptr;
    return instance_;
}

PhysicsWorld::~PhysicsWorld() {
    if (instance_ == this) instance_ = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.registered_ = true;
    const auto at =
        std::upper_bound(colliders_.begin(), colliders_.end(), &collider,
                         [](const Collider* x, const Collider* y) { return x->sequence_ < y->sequence_; });
    colliders_.insert(at, &collider);
    fresh_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    collider.registered_ = false;
    Collider* self = &collider;
    std::erase(colliders_, self);
    std::erase(fresh_, self);
    std::erase_if(shapes_, [self](const Shape& s) { return s.collider == self; });

    std::vector<Event> exits;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != self && p.b != self) return false;
        exits.push_back({p.a, p.b, p.trigger, p.enteredA, p.enteredB});
        return true;
    });
    // The collider is still alive here (it is being disabled or freed), so both sides can be told.
    for (const Event& e : exits) {
        if (e.toA && e.a && e.b) Deliver(*e.a, *e.b, e.trigger, false);
        if (e.toB && e.a && e.b) Deliver(*e.b, *e.a, e.trigger, false);
    }
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    Collider* self = &collider;
    std::erase_if(shapes_, [self](const Shape& s) { return s.collider == self; });
    if (std::find(fresh_.begin(), fresh_.end(), self) == fresh_.end()) fresh_.push_back(self);
}

PhysicsWorld::Shape PhysicsWorld::MakeShape(Collider& collider, std::uint64_t stamp) {
    Shape shape{&collider, nullptr, {}, {}, {}, true, stamp};
    Place(shape, stamp);
    return shape;
}

void PhysicsWorld::Place(Shape& shape, std::uint64_t stamp) {
    const Collider& collider = *shape.collider;
    shape.root = &collider.GetTransform().Root().GetObject();
    shape.box = collider.WorldBox();
    shape.min = collider.bounds_.Min();
    shape.max = collider.bounds_.Max();
    shape.moved = true;
    shape.readAt = stamp;
}

void PhysicsWorld::SyncTransforms() {
    // Most of the world stands still: a shape whose transform has not changed since it was read is kept.
    // One whose transform changed counts as moved even if it ended up where it was: testing its pairs again
    // finds what carrying them over would have.
    const std::uint64_t stamp = Transform::TakeChangeStamp();
    for (Collider* collider : fresh_)
        if (!collider->IsDestroying()) shapes_.push_back(MakeShape(*collider, stamp));
    fresh_.clear();
    const auto before = [](const Shape& x, const Shape& y) {
        if (x.min.x != y.min.x) return x.min.x < y.min.x;
        return x.collider->sequence_ < y.collider->sequence_;
    };
    // One walk drops the destroyed, reads the moved and checks the order.
    bool sorted = true;
    widestSpanX_ = 0.0f;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        if (shapes_[i].collider->IsDestroying()) continue;
        if (kept != i) shapes_[kept] = shapes_[i];
        Shape& shape = shapes_[kept];
        if (shape.collider->GetTransform().ChangedSince(shape.readAt)) Place(shape, stamp);
        widestSpanX_ = std::max(widestSpanX_, shape.max.x - shape.min.x);
        if (kept > 0 && before(shape, shapes_[kept - 1])) sorted = false;
        ++kept;
    }
    shapes_.erase(shapes_.begin() + static_cast<std::ptrdiff_t>(kept), shapes_.end());
    if (sorted) return;
    // Things move a little per frame: the insertion sort has little to do.
    for (std::size_t i = 1; i < shapes_.size(); ++i) {
        if (!before(shapes_[i], shapes_[i - 1])) continue;
        Shape moving = shapes_[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, shapes_[j - 1]); --j)
            shapes_[j] = shapes_[j - 1];
        shapes_[j] = moving;
    }
}

bool PhysicsWorld::PairLess(const Pair& x, const Pair& y) {
    if (x.seqA != y.seqA) return x.seqA < y.seqA;
    if (x.seqB != y.seqB) return x.seqB < y.seqB;
    return x.trigger < y.trigger;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t seqA, std::uint64_t seqB, bool trigger) {
    const Pair key{nullptr, nullptr, seqA, seqB, trigger};
    const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), key, PairLess);
    if (at == pairs_.end() || PairLess(key, *at)) return nullptr;
    return &*at;
}

void PhysicsWorld::TestMoved(std::vector<Pair>& tested) {
    // Two shapes that stood still since the last search overlap as they did then: their pairs are carried
    // over from the pair list, and the sweep tests only the pairs with a side that moved.
    ++pass_;
    tested.clear();
    // Sweep along x over the shapes sorted by min x, then the box test on what overlaps on all three axes.
    const std::size_t count = shapes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Shape& s = shapes_[i];
        s.collider->stillAt_ = s.moved ? 0 : pass_;
        for (std::size_t j = i + 1; j < count && shapes_[j].min.x < s.max.x; ++j) {
            const Shape& t = shapes_[j];
            if (!s.moved && !t.moved) continue;
            if (t.root == s.root) continue;  // parts of one object do not touch each other
            if (t.min.y >= s.max.y || t.max.y <= s.min.y || t.min.z >= s.max.z || t.max.z <= s.min.z)
                continue;
            if (!s.box.Overlaps(t.box)) continue;
            const bool sFirst = s.collider->sequence_ < t.collider->sequence_;
            Collider* a = sFirst ? s.collider : t.collider;
            Collider* b = sFirst ? t.collider : s.collider;
            const bool trigger = s.collider->IsTrigger() || t.collider->IsTrigger();
            tested.push_back({a, b, a->sequence_, b->sequence_, trigger});
        }
        // The shapes before this one are done with it.
        s.moved = false;
    }
    std::sort(tested.begin(), tested.end(), [](const Pair& x, const Pair& y) { return PairLess(x, y); });
}

bool PhysicsWorld::PairsUnchanged(const std::vector<Pair>& tested) const {
    // The pairs with a side that moved must be the tested ones, in the same order; the others are carried
    // over and change only if a side's trigger setting did.
    std::size_t k = 0;
    for (const Pair& p : pairs_) {
        if (p.a->stillAt_ == pass_ && p.b->stillAt_ == pass_) {
            if ((p.a->IsTrigger() || p.b->IsTrigger()) != p.trigger) return false;
            continue;
        }
        if (k == tested.size()) return false;
        const Pair& t = tested[k++];
        if (t.seqA != p.seqA || t.seqB != p.seqB || t.trigger != p.trigger) return false;
    }
    return k == tested.size();
}

void PhysicsWorld::CarryOver(const std::vector<Pair>& tested, std::vector<Pair>& found) const {
    // The pair list is in order and holds one pair per two colliders, as does the tested list, and no pair
    // is in both: merging keeps the order.
    std::size_t k = 0;
    for (const Pair& p : pairs_) {
        if (p.a->stillAt_ != pass_ || p.b->stillAt_ != pass_) continue;
        const Pair carried{p.a, p.b, p.seqA, p.seqB, p.a->IsTrigger() || p.b->IsTrigger()};
        for (; k < tested.size() && PairLess(tested[k], carried); ++k)
            found.push_back(tested[k]);
        found.push_back(carried);
    }
    found.insert(found.end(), tested.begin() + static_cast<std::ptrdiff_t>(k), tested.end());
}

void PhysicsWorld::Step() {
    SyncTransforms();
    std::vector<Pair>& tested = spareTested_;
    TestMoved(tested);
    // Most passes nothing begins or ends.
    if (PairsUnchanged(tested)) return;

    // The pair lists keep their storage from pass to pass.
    std::vector<Pair> found = std::move(spareFound_);
    found.clear();
    CarryOver(tested, found);
    const auto less = [](const Pair& x, const Pair& y) { return PairLess(x, y); };

    std::vector<Event> exits;
    std::vector<Event> enters;
    std::vector<Pair> merged = std::move(spareMerged_);
    merged.clear();
    merged.reserve(found.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < found.size()) {
        if (j == found.size() || (i < pairs_.size() && less(pairs_[i], found[j]))) {
            const Pair& p = pairs_[i++];
            exits.push_back({p.a, p.b, p.trigger, p.enteredA, p.enteredB});
        } else if (i == pairs_.size() || less(found[j], pairs_[i])) {
            const Pair& p = found[j++];
            enters.push_back({p.a, p.b, p.trigger, true, true});
            merged.push_back(p);
        } else {
            merged.push_back(pairs_[i++]);
            ++j;
        }
    }
    std::swap(pairs_, merged);
    spareMerged_ = std::move(merged);
    spareFound_ = std::move(found);

    // Callbacks may disable, destroy or create colliders: every step re-checks through Refs and the pair
    // list.
    for (const Event& e : exits) {
        if (e.toA && e.a && e.b) Deliver(*e.a, *e.b, e.trigger, false);
        if (e.toB && e.a && e.b) Deliver(*e.b, *e.a, e.trigger, false);
    }
    for (const Event& e : enters)
        DeliverEnter(e);
}

void PhysicsWorld::DeliverEnter(const Event& e) {
    for (const bool toA : {true, false}) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) return;
        // A pair that ended while its enter was waiting (a callback disabled one side) enters no more.
        Pair* pair = FindPair(a->sequence_, b->sequence_, e.trigger);
        if (!pair) return;
        if (toA) {
            pair->enteredA = true;
            Deliver(*a, *b, e.trigger, true);
        } else {
            pair->enteredB = true;
            Deliver(*b, *a, e.trigger, true);
        }
    }
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, bool trigger, bool enter) {
    const Ref<Object> root = &self.GetTransform().Root().GetObject();
    const Ref<Collider> otherRef = &other;
    for (std::size_t i = 0;; ++i) {
        Object* receiver = root.Get();
        Collider* with = otherRef.Get();
        if (!receiver || !with || receiver->IsDestroying() || !receiver->ActiveInHierarchy()) return;
        const auto& components = receiver->Components();
        if (i >= components.size()) return;
        // Sent whether the component is enabled or not, so a contact can switch a component on.
        Component& c = *components[i];
        if (c.IsDestroying()) continue;
        if (trigger && enter)
            c.OnTriggerEnter(*with);
        else if (trigger)
            c.OnTriggerExit(*with);
        else if (enter)
            c.OnCollisionEnter(*with);
        else
            c.OnCollisionExit(*with);
    }
}

bool PhysicsWorld::TestShape(const Shape& shape, const Ray& ray, float maxDistance, LayerMask mask,
                             bool hitTriggers, RaycastHit* best) const {
    const Collider& collider = *shape.collider;
    if (collider.IsDestroying() || !mask.Contains(collider.GetObject().Layer())) return false;
    if (collider.IsTrigger() && !hitTriggers) return false;
    const float reach = best && best->collider ? best->distance : maxDistance;
    const auto entry = shape.box.Enter(ray, reach);
    if (!entry) return false;
    if (best) {
        const bool closer =
            !best->collider || entry->distance < best->distance ||
            (entry->distance == best->distance && collider.sequence_ < best->collider->sequence_);
        if (closer) {
            best->collider = shape.collider;
            best->distance = entry->distance;
            best->point = ray.GetPoint(entry->distance);
            best->normal = entry->normal;
        }
    }
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers,
                           RaycastHit* hit) {
    if (hit) *hit = RaycastHit{};
    const float length = glm::length(ray.direction);
    if (!(maxDistance > 0.0f) || !(length > 0.0f) || !std::isfinite(length) || !std::isfinite(ray.origin.x) ||
        !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z))
        return false;
    const Ray unit(ray.origin, ray.direction);

    // The segment's box: rays of unbounded length reach infinity along the axes they move on.
    glm::vec3 segMin;
    glm::vec3 segMax;
    for (int k = 0; k < 3; ++k) {
        const float end =
            unit.direction[k] == 0.0f ? unit.origin[k] : unit.origin[k] + unit.direction[k] * maxDistance;
        segMin[k] = std::min(unit.origin[k], end);
        segMax[k] = std::max(unit.origin[k], end);
    }

    bool any = false;
    const float firstMinX = segMin.x - widestSpanX_;
    auto k = std::lower_bound(shapes_.begin(), shapes_.end(), firstMinX,
                              [](const Shape& s, float x) { return s.min.x < x; });
    for (; k != shapes_.end() && k->min.x <= segMax.x; ++k) {
        if (k->max.x < segMin.x || k->max.y < segMin.y || k->min.y > segMax.y || k->max.z < segMin.z ||
            k->min.z > segMax.z)
            continue;
        if (TestShape(*k, unit, maxDistance, mask, hitTriggers, hit)) {
            if (!hit) return true;
            any = true;
        }
    }
    for (Collider* collider : fresh_) {
        if (TestShape(MakeShape(*collider), unit, maxDistance, mask, hitTriggers, hit)) {
            if (!hit) return true;
            any = true;
        }
    }
    return any;
}

}  // namespace engine
