/*
 * Assembles the road of one location as a tree of objects under a single root and returns it with
 * the tracks between its lane lines. BuildRaceRoad starts from LaneWidth and works outwards from z
 * = 0: lane lines, asphalt edge, barriers, then props. The pieces are laid once, over x from -300
 * to 1100 in the root's frame, and a RoadFollower on the root gets the prop spacing as its step.
 */
#include "content/race/RaceRoad.h"

#include <algorithm>

#include "content/race/RaceLook.h"
#include "content/race/RoadFollower.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace content {

namespace {

// The stretch of road that exists at a time, from behind the player to the far clip of the race camera.
constexpr float kRoadBehind = 300.0f;
constexpr float kRoadLength = 1400.0f;
// Keep this a whole multiple of kDashPeriod (60 / 12 = 5). It is also the follower's step, and a
// shift by that much lays the dashes and the prop places exactly over their old ones.
constexpr float kPropSpacing = 60.0f;
constexpr float kDashLength = 4.0f;
constexpr float kDashPeriod = 12.0f;
constexpr float kShoulder = 1.0f;
constexpr float kBarrierHeight = 1.0f;
constexpr float kBarrierThickness = 0.4f;

float RoadCenterX() {
    return kRoadLength * 0.5f - kRoadBehind;
}

// A lane line along the whole stretch: solid at the road's edges and between the two directions, dashed
// between lanes of one direction.
void AddLine(engine::Object& line, bool solid, const engine::Color& color) {
    const float width = 0.15f;
    std::vector<BoxPiece> pieces;
    if (solid) {
        pieces.push_back({{kRoadLength, 0.02f, width}, {RoadCenterX(), 0.0f, 0.0f}});
    } else {
        // Dashes of 4 with gaps of 8: the first starts at -300 and the last, the 117th, at 1092.
        // They share one mesh, so a line stays a single renderer.
        for (float x = -kRoadBehind; x < kRoadLength - kRoadBehind; x += kDashPeriod)
            pieces.push_back({{kDashLength, 0.02f, width}, {x + kDashLength * 0.5f, 0.0f, 0.0f}});
    }
    // Raised by half its thickness, the paint fills y 0 to 0.02 and rests on the asphalt, whose
    // top is at 0.
    AddBoxes(line, "Paint", pieces, {0.0f, 0.01f, 0.0f}, FlatMaterial(color));
}

void AddBarrier(engine::Object& road, const std::string& name, float z, const engine::Color& color) {
    engine::Object& barrier = Child(road, name, {RoadCenterX(), kBarrierHeight * 0.5f, z});
    // Tag and collider sit on the same object, so whatever finds the collider can read the tag
    // there; the rail below is only the visible part.
    barrier.SetTag("Barrier");
    const glm::vec3 size{kRoadLength, kBarrierHeight, kBarrierThickness};
    AddBox(barrier, "Rail", size, {}, SceneryMaterial(color));
    barrier.AddComponent<engine::BoxCollider>().SetSize(size);
}

// One prop of the location, standing at x on the side whose z sign is `side`.
void AddProp(engine::Object& props, int location, int index, float x, float z) {
    const LocationLook& look = LookOf(location);
    const std::string name = "Prop" + std::to_string(index);
    engine::Object& prop = Child(props, name, {x, 0.0f, z});
    switch (location) {
        case 0:  // palms
            AddCylinder(prop, "Trunk", 0.35f, 9.0f, {0.0f, 4.5f, 0.0f}, SceneryMaterial(look.propTrunk));
            AddBox(prop, "Crown", {4.5f, 1.2f, 4.5f}, {0.0f, 9.2f, 0.0f}, SceneryMaterial(look.propTop));
            break;
        case 1:  // cacti and rocks
            AddCylinder(prop, "Stem", 0.5f, 5.0f, {0.0f, 2.5f, 0.0f}, SceneryMaterial(look.propTop));
            AddBoxes(prop, "Arms",
                     {{{1.8f, 0.6f, 0.6f}, {0.9f, 2.6f, 0.0f}}, {{0.6f, 1.6f, 0.6f}, {1.6f, 3.4f, 0.0f}}}, {},
                     SceneryMaterial(look.propTop));
            AddBox(prop, "Rock", {2.5f, 1.2f, 2.0f}, {3.0f, 0.6f, 2.0f}, SceneryMaterial(look.barrier));
            break;
        case 2:  // pines in the snow
            AddCylinder(prop, "Trunk", 0.3f, 2.0f, {0.0f, 1.0f, 0.0f}, SceneryMaterial(look.propTrunk));
            AddBoxes(prop, "Needles",
                     {{{4.0f, 2.0f, 4.0f}, {0.0f, 3.0f, 0.0f}},
                      {{3.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}},
                      {{1.8f, 2.0f, 1.8f}, {0.0f, 7.0f, 0.0f}}},
                     {}, SceneryMaterial(look.propTop));
            break;
        default: {  // lit towers of the night city
            // The height follows from the index alone, so each build gives the same skyline:
            // indices 0 to 4 give 18, 30, 42, 24 and 36, then it repeats.
            const float height = 18.0f + static_cast<float>((index * 7) % 5) * 6.0f;
            AddBox(prop, "Tower", {14.0f, height, 12.0f}, {0.0f, height * 0.5f, 0.0f},
                   SceneryMaterial(look.propTrunk));
            std::vector<BoxPiece> windows;
            // An 18-high tower gets four bands, at y 3, 7, 11 and 15. Being 12.2 deep against the
            // tower's 12, they stand out 0.1 on the two z faces, while their narrower width hides
            // them on the x faces.
            for (float y = 3.0f; y < height - 2.0f; y += 4.0f)
                windows.push_back({{12.0f, 1.2f, 12.2f}, {0.0f, y, 0.0f}});
            AddBoxes(prop, "Windows", windows, {}, FlatMaterial(look.propTop));
            break;
        }
    }
}

}  // namespace

float LaneWidth(int location) {
    static const float widths[] = {3.78f, 3.9f, 3.6f, 3.7f};
    // Clamping keeps the index inside the table: a location of 7 gets 3.7, a negative one 3.78.
    return widths[std::clamp(location, 0, 3)];
}

RaceRoad BuildRaceRoad(int location) {
    const LocationLook& look = LookOf(location);
    const float lane = LaneWidth(location);
    const float edge = lane * static_cast<float>(kLanesEachWay);
    RaceRoad road;
    engine::Object& root =
        engine::CreateObject(std::string("Road_") + kLocationNames[std::clamp(location, 0, 3)]);
    road.root = &root;
    root.AddComponent<RoadFollower>().step = kPropSpacing;

    // The ground's top lies at -0.03 and the asphalt's at 0, so the two surfaces don't share a
    // height and flicker.
    AddBox(root, "Ground", {kRoadLength, 0.1f, 600.0f}, {RoadCenterX(), -0.08f, 0.0f},
           MatteMaterial(look.ground));
    AddBox(root, "Asphalt", {kRoadLength, 0.04f, 2.0f * (edge + kShoulder)}, {RoadCenterX(), -0.02f, 0.0f},
           MatteMaterial(look.asphalt));

    const int lines = 2 * kLanesEachWay + 1;
    std::vector<engine::Object*> markers;
    for (int i = 0; i < lines; ++i) {
        // Runs from the largest z down. With lanes of 3.78 the five lines stand at 7.56, 3.78, 0,
        // -3.78 and -7.56.
        const float z = lane * static_cast<float>(kLanesEachWay - i);
        engine::Object& line = Child(root, "Line" + std::to_string(i), {0.0f, 0.0f, z});
        const bool between = i == kLanesEachWay;
        const bool outer = i == 0 || i == lines - 1;
        AddLine(line, between || outer, between ? engine::Color(0.98f, 0.8f, 0.1f, 1.0f) : look.line);
        markers.push_back(&line);
    }
    // Neighbouring lines share a marker: five lines make four tracks, and the right line of one is
    // the left line of the next.
    for (int i = 0; i + 1 < lines; ++i) {
        GameController::Track track;
        track.leftLine = markers[static_cast<std::size_t>(i)];
        track.rightLine = markers[static_cast<std::size_t>(i + 1)];
        road.tracks.push_back(track);
    }

    // Centre of the rail. For lanes of 3.78 the asphalt ends at 8.56, the rail's inner face is at
    // 8.86 and its centre at 9.06.
    const float barrierZ = edge + kShoulder + 0.3f + kBarrierThickness * 0.5f;
    AddBarrier(root, "BarrierLeft", barrierZ, look.barrier);
    AddBarrier(root, "BarrierRight", -barrierZ, look.barrier);

    engine::Object& props = Child(root, "Props");
    int index = 0;
    for (float x = -kRoadBehind; x < kRoadLength - kRoadBehind; x += kPropSpacing) {
        for (const float side : {1.0f, -1.0f}) {
            // Towers are 12 deep and need the larger distance; at 6 they would reach up to the
            // barrier.
            const float z = side * (barrierZ + (location == 3 ? 14.0f : 6.0f));
            // The right side is shifted by 30, half the spacing, so props alternate along the road
            // instead of standing in pairs.
            AddProp(props, location, index, x + (side > 0.0f ? 0.0f : kPropSpacing * 0.5f), z);
            ++index;
        }
    }
    return road;
}

}  // namespace content
