#include "content/world/RoadBlocks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/race/RaceLook.h"
#include "content/world/BoxBatch.h"
#include "content/world/Roadside.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/race/SetXPos.h"

namespace content {

namespace {

struct BlockPlan {
    float length;
    bool crossing;
};
// Lengths are whole dash periods, so the dashes run on across the joins.
constexpr BlockPlan kPlans[] = {{72.0f, false},  {96.0f, false}, {120.0f, true}, {84.0f, false},
                                {108.0f, false}, {96.0f, true},  {72.0f, false}, {120.0f, false}};
constexpr float kDashLength = 4.0f;
constexpr float kDashPeriod = 12.0f;
constexpr float kLineWidth = 0.15f;
constexpr float kSideRoadLength = 140.0f;
// Paint lies flat just above the asphalt; the ground beside the road reaches this far from its middle.
constexpr float kPaintHeight = 0.012f;
constexpr float kGroundReach = 200.0f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kBack{-1.0f, 0.0f, 0.0f};

const engine::Color kWhite{0.95f, 0.95f, 0.92f, 1.0f};
const engine::Color kYellow{0.98f, 0.8f, 0.1f, 1.0f};

// The stretches of [-half, half] outside a crossing's side road (the whole length without one).
std::vector<std::pair<float, float>> Stretches(float half, bool crossing, float gap) {
    if (!crossing) return {{-half, half}};
    return {{-half, -gap}, {gap, half}};
}

void AddLines(BoxBatch& paint, float length, bool crossing, int location) {
    const float half = length * 0.5f;
    const engine::Color edge = LookOf(location).line;
    for (const auto& [from, to] : Stretches(half, crossing, kCrossingWidth * 0.5f)) {
        const float run = to - from;
        const float mid = (from + to) * 0.5f;
        for (const float z : {2.0f * kBlockLaneWidth, -2.0f * kBlockLaneWidth})
            paint.AddPanel(edge, {run, 0.0f, kLineWidth}, {mid, kPaintHeight, z}, kUp);
        for (const float z : {0.12f, -0.12f})
            paint.AddPanel(kYellow, {run, 0.0f, 0.1f}, {mid, kPaintHeight, z}, kUp);
        for (float x = -half; x + kDashLength <= half; x += kDashPeriod) {
            if (x + kDashLength <= from || x >= to) continue;
            const float start = std::max(x, from);
            const float end = std::min(x + kDashLength, to);
            for (const float z : {kBlockLaneWidth, -kBlockLaneWidth})
                paint.AddPanel(edge, {end - start, 0.0f, kLineWidth}, {(start + end) * 0.5f, kPaintHeight, z},
                               kUp);
        }
    }
}

// The barriers' look by location (their colliders belong to the lanes): a steel guard rail, a timber fence,
// red and white rails, a concrete wall with reflectors.
void AddBarriers(BoxBatch& batch, int location, float length, bool crossing) {
    const engine::Color steel{0.72f, 0.74f, 0.76f, 1.0f};
    const engine::Color post{0.45f, 0.46f, 0.48f, 1.0f};
    const engine::Color timber{0.55f, 0.38f, 0.22f, 1.0f};
    const engine::Color red{0.78f, 0.12f, 0.1f, 1.0f};
    const engine::Color concrete{0.55f, 0.55f, 0.57f, 1.0f};
    const engine::Color reflector{1.0f, 0.75f, 0.15f, 1.0f};
    const float half = length * 0.5f;
    for (const float side : {1.0f, -1.0f}) {
        const float z = side * kBlockBarrierZ;
        for (const auto& [from, to] : Stretches(half, crossing, kCrossingWidth * 0.5f + 1.0f)) {
            const float run = to - from;
            const float mid = (from + to) * 0.5f;
            switch (location) {
                case 0:
                    batch.Add(steel, {run, 0.34f, 0.12f}, {mid, 0.62f, z});
                    for (float x = from + 1.0f; x < to; x += 4.0f)
                        batch.Add(post, {0.14f, 0.8f, 0.14f}, {x, 0.4f, z + side * 0.1f});
                    break;
                case 1:
                    batch.Add(timber, {run, 0.18f, 0.08f}, {mid, 0.45f, z});
                    batch.Add(timber, {run, 0.18f, 0.08f}, {mid, 0.85f, z});
                    for (float x = from + 1.0f; x < to; x += 3.0f)
                        batch.Add(timber, {0.16f, 1.1f, 0.16f}, {x, 0.55f, z + side * 0.1f});
                    break;
                case 2:
                    for (float x = from; x < to; x += 2.0f) {
                        const float end = std::min(x + 2.0f, to);
                        const bool stripe = static_cast<int>((x + half) / 2.0f) % 2 == 0;
                        // A stripe's back end lies inside the stripe before it.
                        batch.Add(stripe ? red : kWhite, {end - x, 0.3f, 0.12f}, {(x + end) * 0.5f, 0.65f, z},
                                  BoxBatch::Look::Lit, x > from ? kBack : glm::vec3(0.0f));
                    }
                    for (float x = from + 1.0f; x < to; x += 4.0f)
                        batch.Add(post, {0.14f, 0.8f, 0.14f}, {x, 0.4f, z + side * 0.1f});
                    break;
                default:
                    batch.Add(concrete, {run, 0.9f, 0.45f}, {mid, 0.45f, z + side * 0.1f});
                    for (float x = from + 2.0f; x < to; x += 8.0f)
                        batch.AddPanel(reflector, {0.25f, 0.12f, 0.0f}, {x, 0.7f, z - side * 0.16f},
                                       {0.0f, 0.0f, -side});
                    break;
            }
        }
    }
}

// The side road of a crossing, its zebra crossings and the traffic lights at its corners.
void AddCrossing(BoxBatch& batch, BoxBatch& paint, int location) {
    const LocationLook& look = LookOf(location);
    const float sideHalf = kSideRoadLength * 0.5f;
    for (const float side : {1.0f, -1.0f}) {
        const float center = side * (kBlockRoadHalfWidth + sideHalf);
        batch.Add(look.asphalt, {kCrossingWidth, 0.04f, kSideRoadLength}, {0.0f, -0.024f, center});
        for (float z = kBlockRoadHalfWidth + 4.0f; z < kBlockRoadHalfWidth + kSideRoadLength; z += 12.0f)
            paint.AddPanel(look.line, {0.15f, 0.0f, 4.0f}, {0.0f, 0.008f, side * (z + 2.0f)}, kUp);
    }
    for (const float x : {-kCrossingWidth * 0.5f - 2.0f, kCrossingWidth * 0.5f + 2.0f})
        for (float z = -2.0f * kBlockLaneWidth + 0.3f; z < 2.0f * kBlockLaneWidth; z += 1.2f)
            paint.AddPanel(kWhite, {3.0f, 0.0f, 0.6f}, {x, kPaintHeight, z + 0.3f}, kUp);
    const engine::Color pole{0.25f, 0.26f, 0.28f, 1.0f};
    const engine::Color lamps[] = {
        {0.9f, 0.1f, 0.08f, 1.0f}, {0.95f, 0.65f, 0.1f, 1.0f}, {0.15f, 0.85f, 0.3f, 1.0f}};
    for (const float x : {-kCrossingWidth * 0.5f - 1.0f, kCrossingWidth * 0.5f + 1.0f}) {
        for (const float side : {1.0f, -1.0f}) {
            const float z = side * (kBlockBarrierZ + 0.8f);
            batch.Add(pole, {0.2f, 4.2f, 0.2f}, {x, 2.1f, z});
            batch.Add(pole, {0.45f, 1.3f, 0.45f}, {x, 4.6f, z});
            for (int i = 0; i < 3; ++i)
                batch.Add(lamps[i], {0.5f, 0.28f, 0.28f}, {x, 5.0f - 0.4f * static_cast<float>(i), z},
                          BoxBatch::Look::Flat);
        }
    }
}

RoadBlock& BuildBlock(int location, int index, const BlockPlan& plan, RoadGenerator& generator) {
    const LocationLook& look = LookOf(location);
    engine::Object& block = engine::CreateObject("RoadBlock" + std::to_string(index));
    // The block's trigger must not stop the lane and free-spot rays of the cars.
    block.SetLayer(engine::Layers::IgnoreRaycast);
    auto& trigger = block.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({plan.length, 6.0f, 2.0f * kBlockBarrierZ});
    trigger.SetCenter({0.0f, 3.0f, 0.0f});

    RoadBlock& roadBlock = block.AddComponent<RoadBlock>();
    roadBlock.roadGenerator = &generator;
    roadBlock.crossRoad = plan.crossing;
    // The asphalt is its top face alone: its sides and ends are only ever seen from behind.
    BoxBatch asphalt;
    asphalt.AddPanel(engine::Color(1.0f), {plan.length, 0.0f, 2.0f * kBlockRoadHalfWidth}, glm::vec3(0.0f),
                     kUp, BoxBatch::Look::Matte);
    roadBlock.road = &AddMesh(block, "Road", glm::vec3(0.0f), asphalt.MeshOf(BoxBatch::Look::Matte),
                              MatteMaterial(look.asphalt));
    // The ground on either side of the road, none under it: what the asphalt covers is never seen.
    BoxBatch ground;
    const float groundWidth = kGroundReach - kBlockRoadHalfWidth + 0.5f;
    for (const float side : {1.0f, -1.0f})
        ground.AddPanel(look.ground, {plan.length, 0.0f, groundWidth},
                        {0.0f, -0.05f, side * (kBlockRoadHalfWidth - 0.5f + groundWidth * 0.5f)}, kUp,
                        BoxBatch::Look::Matte);
    ground.Build(block, "Ground");

    BoxBatch paint;
    BoxBatch built;
    built.SeenFromRoad(kBlockRoadHalfWidth);
    AddLines(paint, plan.length, plan.crossing, location);
    AddBarriers(built, location, plan.length, plan.crossing);
    if (plan.crossing) AddCrossing(built, paint, location);
    paint.Build(Child(block, "Lines"), "Paint");
    built.Build(Child(block, "Barriers"), "Piece");
    // The roadside stands apart from the block and only follows it along the road: the generator widens the
    // block to the location's lanes, which must not stretch the houses and trees beside it.
    engine::Object& roadside = engine::CreateObject("RoadBlock" + std::to_string(index) + "Side");
    roadside.SetLayer(block.Layer());
    BuildRoadside(location, roadside, plan.length, plan.crossing,
                  static_cast<unsigned>(location * 31 + index));
    block.AddComponent<SetXPos>().posToChange = &roadside;
    // Out of the way until the generator lays the chain.
    block.GetTransform().SetPosition({-1000.0f * static_cast<float>(index + 1), 0.0f, 0.0f});
    roadside.GetTransform().SetPosition(block.GetTransform().Position());
    return roadBlock;
}

}  // namespace

RoadGenerator& BuildRoadBlocks(int location) {
    location = std::clamp(location, 0, 3);
    RoadGenerator& generator = engine::CreateObject("RoadGenerator").AddComponent<RoadGenerator>();
    int index = 0;
    for (const BlockPlan& plan : kPlans)
        generator.roadBlocks.push_back(&BuildBlock(location, index++, plan, generator));
    return generator;
}

}  // namespace content
