/*
 * Fills both sides of one road block with scenery made of plain boxes and flat panels.
 * BuildRoadside picks the builder for the location, which walks each side of the block and calls
 * the small prop functions at the places Along hands out. Still props only add their boxes to one
 * shared BoxBatch, which becomes meshes in a single Build at the end; the windmill and the oil
 * well are objects of their own under the block, because parts of them move. Positions are local
 * to the block, with `side` (1 or -1) mirroring z. Sizes, colours and places come from one
 * Scatter, so an added or removed draw shifts everything drawn after it.
 */
#include "content/world/Roadside.h"

#include <memory>
#include <string>

#include "content/race/RaceLook.h"
#include "content/world/BoxBatch.h"
#include "content/world/RoadBlocks.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/race/MoveThatWheel.h"
#include "game/race/OilWellAnimatorController.h"

namespace content {

namespace {

using Look = BoxBatch::Look;

const engine::Color kLitWindow{1.0f, 0.86f, 0.45f, 1.0f};
const engine::Color kGlass{0.55f, 0.72f, 0.85f, 1.0f};

// Places along one side of the block, `spacing` apart on average, clear of a crossing's side road.
template <class Place>
void Along(Scatter& scatter, float length, bool crossing, float spacing, Place place) {
    // With length 100 and spacing 20 the first place lies between x = -48 and -30, the next ones
    // follow 14 to 26 apart, and the walk stops before 48. The spacing must be above zero, or x
    // would never advance.
    const float half = length * 0.5f;
    for (float x = -half + scatter.Range(2.0f, spacing); x < half - 2.0f;
         x += scatter.Range(spacing * 0.7f, spacing * 1.3f)) {
        // Leaves out centres less than 12 from the middle: half the side road's 14 plus a margin
        // of 5. The skipped x still advances by a random step, so the walk carries on across the
        // gap.
        if (crossing && x > -kCrossingWidth * 0.5f - 5.0f && x < kCrossingWidth * 0.5f + 5.0f) continue;
        place(x);
    }
}

void Tree(BoxBatch& batch, const LocationLook& look, Scatter& scatter, float x, float z) {
    const float height = scatter.Range(2.0f, 3.2f);
    // A box is placed by its centre, so half the height as y stands it on the ground at y = 0. The
    // other props use the same rule.
    batch.Add(look.propTrunk, {0.35f, height, 0.35f}, {x, height * 0.5f, z});
    const float crown = scatter.Range(2.6f, 3.8f);
    // Three shades of leaves, so that a block's trees still draw as few meshes.
    const float shade = 0.85f + 0.12f * static_cast<float>(scatter.Pick(3));
    const engine::Color leaves{look.propTop.r * shade, look.propTop.g * shade, look.propTop.b * shade, 1.0f};
    // The two crown boxes overlap the trunk and each other slightly, so no gap shows. With height
    // 2.5 and crown 3 the trunk ends at 2.5, the lower box spans 2.35 to 4.45 and the upper one
    // 4.3 to 5.8.
    batch.Add(leaves, {crown, crown * 0.7f, crown}, {x, height + crown * 0.3f, z});
    batch.Add(leaves, {crown * 0.65f, crown * 0.5f, crown * 0.65f}, {x, height + crown * 0.85f, z});
}

// The centre is at least 22 out and the depth at most 9, so the front wall stays 17.5 or more from
// the road's middle, behind the hedge that ends at 15.4.
void House(BoxBatch& batch, Scatter& scatter, float x, float side) {
    static const engine::Color walls[] = {{0.93f, 0.88f, 0.76f, 1.0f},
                                          {0.7f, 0.8f, 0.9f, 1.0f},
                                          {0.92f, 0.74f, 0.7f, 1.0f},
                                          {0.96f, 0.96f, 0.94f, 1.0f}};
    static const engine::Color roofs[] = {
        {0.6f, 0.2f, 0.15f, 1.0f}, {0.3f, 0.3f, 0.34f, 1.0f}, {0.45f, 0.3f, 0.2f, 1.0f}};
    const float width = scatter.Range(8.0f, 12.0f);
    const float height = scatter.Range(3.6f, 5.5f);
    const float depth = scatter.Range(7.0f, 9.0f);
    const float z = side * scatter.Range(22.0f, 30.0f);
    // Drawn once and kept, since all three roof slabs must share the colour.
    const engine::Color roof = roofs[scatter.Pick(3)];
    batch.Add(walls[scatter.Pick(4)], {width, height, depth}, {x, height * 0.5f, z});
    // Three shrinking slabs stand in for a pitched roof. Their centres make them meet exactly:
    // above the wall's top they span 0 to 0.5, 0.5 to 1.2 and 1.2 to 1.8.
    batch.Add(roof, {width + 0.8f, 0.5f, depth + 0.8f}, {x, height + 0.25f, z});
    batch.Add(roof, {width * 0.75f, 0.7f, depth * 0.55f}, {x, height + 0.85f, z});
    batch.Add(roof, {width * 0.45f, 0.6f, depth * 0.25f}, {x, height + 1.5f, z});
    // Door and windows on the side facing the road.
    const float face = z - side * (depth * 0.5f + 0.03f);
    // Panels are flat, so their facing is given apart from their size. They sit 0.03 in front of
    // the wall, because in the wall's own plane the two surfaces would flicker.
    const glm::vec3 toRoad{0.0f, 0.0f, -side};
    batch.AddPanel({0.4f, 0.26f, 0.16f, 1.0f}, {1.1f, 2.1f, 0.0f}, {x, 1.05f, face}, toRoad, Look::Lit);
    for (const float dx : {-width * 0.3f, width * 0.3f})
        batch.AddPanel(kGlass, {1.6f, 1.2f, 0.0f}, {x + dx, height * 0.55f, face}, toRoad);
    // The garden's hedge along the road.
    batch.Add({0.2f, 0.45f, 0.18f, 1.0f}, {width + 3.0f, 1.0f, 0.8f}, {x, 0.5f, side * 15.0f});
}

// Built from child objects instead of the batch, since the wheel has to turn on its own while the
// tower stands still.
void Windmill(engine::Object& block, float x, float side) {
    engine::Object& mill = Child(block, "Windmill", {x, 0.0f, side * 48.0f});
    AddBox(mill, "Tower", {3.0f, 14.0f, 3.0f}, {0.0f, 7.0f, 0.0f},
           SceneryMaterial({0.9f, 0.88f, 0.82f, 1.0f}));
    AddBox(mill, "Cap", {3.6f, 2.0f, 3.6f}, {0.0f, 15.0f, 0.0f}, SceneryMaterial({0.5f, 0.22f, 0.16f, 1.0f}));
    // The sails face the road, turning about the axis toward it.
    engine::Object& wheel = Child(mill, "Wheel", {0.0f, 15.0f, -side * 2.2f});
    // Both beams are centred on the wheel's origin, so turning the wheel spins them about the hub.
    // They reach 8 from a hub at height 15, which leaves the tips 7 above the ground.
    AddBoxes(wheel, "Sails",
             {{{0.8f, 16.0f, 0.15f}, {0.0f, 0.0f, 0.0f}}, {{16.0f, 0.8f, 0.15f}, {0.0f, 0.0f, 0.0f}}}, {},
             SceneryMaterial({0.95f, 0.93f, 0.88f, 1.0f}));
    mill.AddComponent<MoveThatWheel>().wheelObject = &wheel;
    mill.GetComponent<MoveThatWheel>()->speed = 45.0f;
}

void Suburbs(engine::Object& block, BoxBatch& batch, Scatter& scatter, float length, bool crossing) {
    const LocationLook& look = LookOf(0);
    for (const float side : {1.0f, -1.0f}) {
        // Each place gets a house or a near tree, and in both cases another tree farther out, so
        // the row has some depth behind it.
        Along(scatter, length, crossing, 20.0f, [&](float x) {
            if (scatter.Next() < 0.55f)
                House(batch, scatter, x, side);
            else
                Tree(batch, look, scatter, x, side * scatter.Range(12.5f, 18.0f));
            Tree(batch, look, scatter, x + scatter.Range(-4.0f, 4.0f), side * scatter.Range(34.0f, 60.0f));
        });
    }
    // At most one windmill per block, in the middle 60 per cent of its length: for length 100, x
    // lies between -30 and 30.
    if (scatter.Next() < 0.4f)
        Windmill(block, scatter.Range(-length * 0.3f, length * 0.3f), scatter.Next() < 0.5f ? 1.0f : -1.0f);
}

void Cactus(BoxBatch& batch, const LocationLook& look, Scatter& scatter, float x, float z) {
    const float height = scatter.Range(2.5f, 5.0f);
    batch.Add(look.propTop, {0.6f, height, 0.6f}, {x, height * 0.5f, z});
    // The arms' height follows the trunk's. With height 4 and a factor of 0.5 the right arm leaves
    // at 2 and the optional left one at 2.4. Each level piece starts inside the trunk and each
    // upright piece overlaps its outer end, so the parts look joined.
    const float arm = height * scatter.Range(0.4f, 0.6f);
    batch.Add(look.propTop, {1.4f, 0.5f, 0.5f}, {x + 0.9f, arm, z});
    batch.Add(look.propTop, {0.5f, 1.3f, 0.5f}, {x + 1.4f, arm + 0.6f, z});
    if (scatter.Next() < 0.5f) {
        batch.Add(look.propTop, {1.2f, 0.45f, 0.45f}, {x - 0.8f, arm * 1.2f, z});
        batch.Add(look.propTop, {0.45f, 1.0f, 0.45f}, {x - 1.2f, arm * 1.2f + 0.5f, z});
    }
}

// The frame stands still while the arm rocks, so the arm hangs on a separate object whose origin,
// at the top of the 5 high posts, is the pivot.
void OilWell(engine::Object& block, float x, float side) {
    const engine::Color frame{0.25f, 0.24f, 0.22f, 1.0f};
    const engine::Color head{0.75f, 0.35f, 0.12f, 1.0f};
    engine::Object& well = Child(block, "OilWell", {x, 0.0f, side * 30.0f});
    AddBoxes(well, "Frame",
             {{{0.4f, 5.0f, 0.4f}, {-0.6f, 2.5f, 0.0f}},
              {{0.4f, 5.0f, 0.4f}, {0.6f, 2.5f, 0.0f}},
              {{6.0f, 0.4f, 2.5f}, {0.0f, 0.2f, 0.0f}},
              {{1.2f, 1.6f, 1.2f}, {-2.3f, 0.8f, 0.0f}}},
             {}, SceneryMaterial(frame));
    engine::Object& beam = Child(well, "Beam", {0.0f, 5.0f, 0.0f});
    AddBoxes(beam, "Arm",
             {{{7.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.0f}}, {{1.0f, 2.0f, 0.7f}, {4.0f, -0.6f, 0.0f}}}, {},
             SceneryMaterial(head));
    auto clip = std::make_shared<engine::AnimationClip>("Pump", engine::WrapMode::Loop);
    // The curve finds its target by the name "Beam", so the child's name and this one must change
    // together. The arm goes from -14 to 14 degrees in 1.5 seconds and back by 3; the first and
    // last keys are equal, so the loop restarts without a jump.
    clip->SetCurve("Beam", "euler.z",
                   engine::AnimationCurve(
                       {{0.0f, -14.0f, 0.0f, 0.0f}, {1.5f, 14.0f, 0.0f, 0.0f}, {3.0f, -14.0f, 0.0f, 0.0f}}));
    auto& animator = well.AddComponent<engine::Animator>();
    animator.AddState("Pump", clip);
    well.AddComponent<OilWellAnimatorController>();
}

void Desert(engine::Object& block, BoxBatch& batch, Scatter& scatter, float length, bool crossing) {
    const LocationLook& look = LookOf(1);
    const engine::Color rock{0.66f, 0.46f, 0.3f, 1.0f};
    const engine::Color strata{0.78f, 0.52f, 0.32f, 1.0f};
    for (const float side : {1.0f, -1.0f}) {
        // Two passes per side: cacti and boulders close to the road, then widely spaced mesas far
        // behind them.
        Along(scatter, length, crossing, 16.0f, [&](float x) {
            const float roll = scatter.Next();
            if (roll < 0.5f) {
                Cactus(batch, look, scatter, x, side * scatter.Range(12.5f, 30.0f));
            } else {
                const float size = scatter.Range(0.8f, 3.0f);
                // The centre is at 0.4 of the size, not half, which sinks the boulder a little: at
                // size 2 it spans -0.2 to 1.8.
                batch.Add(rock, {size * 1.4f, size, size},
                          {x, size * 0.4f, side * scatter.Range(12.5f, 40.0f)});
            }
        });
        Along(scatter, length, crossing, 45.0f, [&](float x) {
            const float height = scatter.Range(12.0f, 28.0f);
            const float width = scatter.Range(20.0f, 40.0f);
            const float z = side * scatter.Range(80.0f, 120.0f);
            batch.Add(rock, {width, height, width * 0.7f}, {x, height * 0.5f, z});
            // The band is 0.2 wider and deeper than the mesa, so it stands out 0.1 on every side
            // and does not share a plane with the rock. On a mesa 20 high it spans 12.8 to 15.2.
            batch.Add(strata, {width + 0.2f, height * 0.12f, width * 0.7f + 0.2f}, {x, height * 0.7f, z});
        });
    }
    if (scatter.Next() < 0.6f)
        OilWell(block, scatter.Range(-length * 0.3f, length * 0.3f), scatter.Next() < 0.5f ? 1.0f : -1.0f);
}

void Pine(BoxBatch& batch, const LocationLook& look, Scatter& scatter, float x, float z) {
    const engine::Color snowCap{0.96f, 0.97f, 1.0f, 1.0f};
    const float scale = scatter.Range(0.8f, 1.4f);
    // Faces inside the tree are left out: the trunk's top, the caps' and the upper tiers' undersides.
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    batch.Add(look.propTrunk, {0.3f * scale, 1.6f * scale, 0.3f * scale}, {x, 0.8f * scale, z}, Look::Lit,
              up);
    // At scale 1 the tiers are 4, 2.9 and 1.8 wide and span 1.4 to 3.0, 3.1 to 4.7 and 4.8 to 6.4.
    // The snow cap on each of the lower two bridges the 0.1 gap to the tier above. The zero vector
    // for the lowest tier leaves out no face, as its underside can be seen.
    for (int tier = 0; tier < 3; ++tier) {
        const float width = (4.0f - 1.1f * static_cast<float>(tier)) * scale;
        const float y = (2.2f + 1.7f * static_cast<float>(tier)) * scale;
        batch.Add(look.propTop, {width, 1.6f * scale, width}, {x, y, z}, Look::Lit,
                  tier > 0 ? -up : glm::vec3(0.0f));
        batch.Add(snowCap, {width * 0.7f, 0.25f * scale, width * 0.7f}, {x, y + 0.9f * scale, z}, Look::Lit,
                  -up);
    }
}

void Snow(BoxBatch& batch, Scatter& scatter, float length, bool crossing) {
    const LocationLook& look = LookOf(2);
    const engine::Color bank{0.93f, 0.95f, 0.98f, 1.0f};
    const engine::Color cabin{0.42f, 0.28f, 0.18f, 1.0f};
    const engine::Color stone{0.55f, 0.57f, 0.6f, 1.0f};
    for (const float side : {1.0f, -1.0f}) {
        // Snow pushed onto the verge by the ploughs.
        Along(scatter, length, crossing, 6.0f, [&](float x) {
            // Lengths of 4 to 7 at an average spacing of 6 make a broken but nearly continuous
            // bank. It begins 9.8 from the middle, just outside the barrier's line at 9.06.
            batch.Add(bank, {scatter.Range(4.0f, 7.0f), scatter.Range(0.4f, 0.9f), 1.6f},
                      {x, 0.2f, side * 10.6f});
        });
        // The widest pine reaches 2.8 from its trunk, so even one planted at 13 keeps its branches
        // beyond the barrier's line.
        Along(scatter, length, crossing, 9.0f,
              [&](float x) { Pine(batch, look, scatter, x, side * scatter.Range(13.0f, 45.0f)); });
        Along(scatter, length, crossing, 60.0f, [&](float x) {
            const float z = side * scatter.Range(24.0f, 32.0f);
            batch.Add(cabin, {7.0f, 3.5f, 6.0f}, {x, 1.75f, z});
            batch.Add(bank, {7.8f, 0.7f, 6.8f}, {x, 3.85f, z});
            batch.Add(bank, {5.0f, 0.7f, 4.0f}, {x, 4.5f, z});
            batch.AddPanel(kLitWindow, {1.2f, 1.0f, 0.0f}, {x, 1.9f, z - side * 3.04f}, {0.0f, 0.0f, -side});
            const float size = scatter.Range(1.0f, 2.5f);
            batch.Add(stone, {size * 1.5f, size, size}, {x + 8.0f, size * 0.4f, z});
            batch.Add(bank, {size * 1.2f, size * 0.3f, size * 0.8f}, {x + 8.0f, size * 0.95f, z});
        });
    }
}

void Tower(BoxBatch& batch, Scatter& scatter, float x, float side) {
    static const engine::Color bodies[] = {
        {0.16f, 0.17f, 0.22f, 1.0f}, {0.22f, 0.2f, 0.26f, 1.0f}, {0.12f, 0.14f, 0.18f, 1.0f}};
    static const engine::Color neon[] = {
        {1.0f, 0.2f, 0.7f, 1.0f}, {0.2f, 0.9f, 1.0f, 1.0f}, {0.6f, 1.0f, 0.3f, 1.0f}};
    const float width = scatter.Range(12.0f, 18.0f);
    const float depth = scatter.Range(12.0f, 16.0f);
    const float height = scatter.Range(18.0f, 60.0f);
    // Half the depth is added so that the near face, not the centre, is placed: it lies 18 to 24
    // out for every depth, and 18 is where the pavement ends.
    const float z = side * (18.0f + depth * 0.5f + scatter.Range(0.0f, 6.0f));
    batch.Add(bodies[scatter.Pick(3)], {width, height, depth}, {x, height * 0.5f, z});
    // The lit windows are panes on the face toward the road; the tower's other faces stay dark.
    const float face = z - side * (depth * 0.5f + 0.03f);
    const glm::vec3 toRoad{0.0f, 0.0f, -side};
    // Each cell of the window grid is lit by its own draw. A tower 20 high and 12 wide has 5 rows
    // and 4 columns, so about 9 of its 20 windows are lit. The limits keep the panes within the
    // face.
    for (float y = 3.0f; y < height - 2.0f; y += 3.2f)
        for (float dx = -width * 0.5f + 1.5f; dx < width * 0.5f - 1.0f; dx += 2.6f)
            if (scatter.Next() < 0.45f)
                batch.AddPanel(kLitWindow, {1.4f, 1.5f, 0.0f}, {x + dx, y, face}, toRoad);
    // The sign hangs another 0.1 in front of the windows, so it covers them cleanly where they
    // overlap.
    if (scatter.Next() < 0.5f)
        batch.AddPanel(neon[scatter.Pick(3)], {width * 0.6f, 1.2f, 0.0f},
                       {x, scatter.Range(5.0f, 9.0f), face - side * 0.1f}, toRoad);
}

void NightCity(BoxBatch& batch, Scatter& scatter, float length, bool crossing) {
    const engine::Color pavement{0.3f, 0.3f, 0.33f, 1.0f};
    const engine::Color pole{0.2f, 0.2f, 0.22f, 1.0f};
    const engine::Color lamp{1.0f, 0.9f, 0.6f, 1.0f};
    const engine::Color pool{1.0f, 0.82f, 0.45f, 0.15f};
    const float half = length * 0.5f;
    for (const float side : {1.0f, -1.0f}) {
        // The pavement is laid as two runs per side, one from each end of the block. At length 100
        // a crossing leaves runs from 7 to 50 on either side of the side road; otherwise the gap
        // is zero and they meet in the middle.
        const float gap = crossing ? kCrossingWidth * 0.5f : 0.0f;
        for (const float end : {-1.0f, 1.0f}) {
            const float run = half - gap;
            batch.Add(pavement, {run, 0.15f, 8.0f}, {end * (gap + run * 0.5f), 0.07f, side * 14.0f});
        }
        // Street lamps over the outer lanes, each with its pool of light on the road.
        for (float x = -half + 6.0f; x < half; x += 24.0f) {
            // Lamps stand at an even 24 apart instead of going through Along, so they need their
            // own crossing test. It clears 14 each way, twice the side road's half-width.
            if (crossing && x > -kCrossingWidth && x < kCrossingWidth) continue;
            const float z = side * 10.8f;
            batch.Add(pole, {0.18f, 7.5f, 0.18f}, {x, 3.75f, z});
            batch.Add(pole, {0.12f, 0.12f, 2.6f}, {x, 7.4f, z - side * 1.3f});
            batch.Add(lamp, {0.7f, 0.15f, 0.4f}, {x, 7.3f, z - side * 2.4f}, Look::Flat);
            // The pool lies flat just above the road, at 0.035, so that it does not flicker
            // against the asphalt. It spans 3.8 to 8.8 from the middle.
            batch.AddPanel(pool, {5.0f, 0.0f, 5.0f}, {x, 0.035f, z - side * 4.5f}, {0.0f, 1.0f, 0.0f},
                           Look::Blended);
        }
        Along(scatter, length, crossing, 19.0f, [&](float x) { Tower(batch, scatter, x, side); });
    }
}

}  // namespace

void BuildRoadside(int location, engine::Object& block, float length, bool crossing, unsigned seed) {
    Scatter scatter(seed);
    BoxBatch batch;
    // The roadside keeps its size when the road is widened to the location's lanes (by a few per cent), so
    // the camera never comes past the barriers' line.
    batch.SeenFromRoad(kBlockBarrierZ);
    // Any location other than 0, 1 or 2 gets the night city.
    switch (location) {
        case 0:
            Suburbs(block, batch, scatter, length, crossing);
            break;
        case 1:
            Desert(block, batch, scatter, length, crossing);
            break;
        case 2:
            Snow(batch, scatter, length, crossing);
            break;
        default:
            NightCity(batch, scatter, length, crossing);
            break;
    }
    // Has to come after the builders, which until now have only collected boxes; one added later
    // would not be in these meshes.
    batch.Build(Child(block, "Roadside"), "Scenery");
}

}  // namespace content
