// Physics of a busy road: 60 box colliders (cars on six lanes, some of them turning) moved every frame.
// Goals: the frame's contact pass at most 10 µs; 100 ray casts (lane checks ahead and behind, side checks,
// rays from the interface camera) at most 20 µs together.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// One static tally is shared by the counters on all cars. Enters and exits both add one, so it
// measures changes of contact, not how many cars touch at a given moment.
class ContactCounter : public engine::Component {
public:
    static inline int contacts = 0;

protected:
    void OnCollisionEnter(engine::Collider&) override { ++contacts; }
    void OnCollisionExit(engine::Collider&) override { ++contacts; }
};

struct Road {
    struct Car {
        engine::Transform* transform;
        float speed;
    };
    std::vector<Car> cars;

    // Objects are made through the engine's global functions, so both benchmarks construct the
    // Engine before the Road.
    Road() {
        for (int i = 0; i < 60; ++i) {
            auto& object = engine::CreateObject("car");
            object.SetLayer(engine::Layers::Cars);
            object.AddComponent<ContactCounter>();
            auto& box = object.AddComponent<engine::BoxCollider>();
            box.SetSize({1.9f, 1.4f, 4.4f});
            box.SetCenter({0, 0.7f, 0});
            engine::Transform& t = object.GetTransform();
            // Six lanes, 3 apart and centred on zero: i % 6 = 0 gives -7.5 and 5 gives 7.5.
            const float lane = static_cast<float>(i % 6) * 3.0f - 7.5f;
            // Ten rows 30 apart, each lane 4 further on than the last. The last car, i = 59,
            // starts at 9 * 30 + 5 * 4 = 290, inside the 300 at which Move wraps.
            t.SetPosition({static_cast<float>(i / 6) * 30.0f + static_cast<float>(i % 6) * 4.0f, 0, lane});
            // Every fifth car is changing lanes.
            t.SetEulerAngles({0, i % 5 == 0 ? 80.0f : 90.0f, 0});
            // Speeds run from 0.30 to 0.72 a frame and differ within a lane, so cars catch up with
            // each other and contacts keep changing.
            cars.push_back({&t, 0.3f + 0.07f * static_cast<float>(i % 7)});
        }
    }

    void Move() {
        for (Car& car : cars) {
            glm::vec3 p = car.transform->LocalPosition();
            p.x += car.speed;
            // Subtracting the length keeps the overshoot: 300.4 becomes 0.4. Once is enough, as no
            // car moves more than 0.72 a frame.
            if (p.x > 300.0f) p.x -= 300.0f;
            car.transform->SetLocalPosition(p);
        }
    }
};

void ContactPass(benchmark::State& state) {
    engine::Engine engine;
    Road road;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    // Contacts of the starting layout are reported here, before the tally is zeroed, so they stay
    // out of the counter.
    world.Step();
    ContactCounter::contacts = 0;
    for (auto _ : state) {
        road.Move();
        world.Step();
    }
    state.counters["contactEventsPerFrame"] =
        static_cast<double>(ContactCounter::contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(ContactPass)->Unit(benchmark::kMicrosecond);

void HundredRays(benchmark::State& state) {
    engine::Engine engine;
    Road road;
    // The cars never move after this step, so each pass casts the same rays at the same road.
    engine::PhysicsWorld::Get().Step();
    const engine::LayerMask cars = engine::LayerMask::Of(engine::Layers::Cars);
    std::vector<engine::Ray> rays;
    std::vector<float> lengths;
    for (int i = 0; i < 100; ++i) {
        // 37 shares no factor with 300, so the 100 rays get 100 different x values; i = 9 gives
        // 333 % 300 = 33.
        const float x = static_cast<float>((i * 37) % 300);
        // A lane's centre shifted by -0.9, 0 or 0.9, which stays within half a car's width of
        // 0.95.
        const float z = static_cast<float>(i % 6) * 3.0f - 7.5f + static_cast<float>(i % 3 - 1) * 0.9f;
        switch (i % 4) {
            // The level rays run at height 0.3, inside the boxes, which reach from 0 to 1.4.
            case 0:
                rays.emplace_back(glm::vec3(x, 0.3f, z), glm::vec3(1, 0, 0));
                lengths.push_back(26.6f);
                break;
            case 1:
                rays.emplace_back(glm::vec3(x, 0.3f, z), glm::vec3(-1, 0, 0));
                lengths.push_back(20.0f);
                break;
            case 2:
                rays.emplace_back(glm::vec3(x, 0.3f, z), glm::vec3(0, 0, 1));
                lengths.push_back(13.3f);
                break;
            default:
                // The direction is not of unit length. From height 40 the ray reaches the ground 2
                // further along x and 0.8 along z.
                rays.emplace_back(glm::vec3(x, 40.0f, z), glm::vec3(0.05f, -1, 0.02f));
                lengths.push_back(engine::Physics::Infinity);
        }
    }
    int hits = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < rays.size(); ++i) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(rays[i], hit, lengths[i], cars) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hitsPerFrame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(HundredRays)->Unit(benchmark::kMicrosecond);

}  // namespace
