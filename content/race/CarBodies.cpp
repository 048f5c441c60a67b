/*
 * Builds low-poly vehicle bodies and wheel hubs in code, as meshes with a colour on each vertex. A
 * body is four meshes, paint, glass, trim and lamps, sized from a CarShape: x runs across, y up,
 * and z along the car with the front at +z. BuildCarBody works out the main heights, adds the
 * hulls and windows of the chosen style, then has Fittings add the small parts, which read the
 * lamp position already stored in the body. Hulls and blocks all end in Face, which appends one
 * flat quad. WheelHub stands apart and keeps the hubs it has made for reuse.
 */
#include "content/race/CarBodies.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace content {

namespace {

// Paint and glass are built in this one colour alone; the colours below go to the trim and the
// lamps.
const engine::Color kWhite{1.0f};
const engine::Color kRubber{0.1f, 0.1f, 0.11f, 1.0f};
const engine::Color kGrille{0.05f, 0.05f, 0.06f, 1.0f};
const engine::Color kChrome{0.72f, 0.74f, 0.78f, 1.0f};
const engine::Color kPlate{0.95f, 0.95f, 0.9f, 1.0f};
const engine::Color kRearPlate{0.98f, 0.85f, 0.25f, 1.0f};
const engine::Color kHeadLamp{1.0f, 0.97f, 0.86f, 1.0f};
const engine::Color kTailLamp{0.62f, 0.04f, 0.05f, 1.0f};
const engine::Color kIndicator{0.95f, 0.55f, 0.08f, 1.0f};

// Adds a quad with the front on the side `outward` points to, whatever order its corners come in.
void Face(engine::Mesh& mesh, const engine::Color& color, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
          const glm::vec3& outward, float length, float height) {
    // Only the first three corners set the normal, so the quad should be flat. Hull faces are,
    // since each joins two parallel edges.
    glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, outward) < 0.0f) {
        // Swapping b and d reverses the winding but keeps the diagonal from a to c, so the
        // triangles below stay in step with the negated normal.
        std::swap(b, d);
        normal = -normal;
    }
    const float size = glm::length(normal);
    // Corners in a line give no direction to divide by. Such a quad adds no vertices at all, which
    // matters to callers that count them.
    if (size <= 0.0f) return;
    normal /= size;
    // Taken before the corners are added, so that the indices point at this quad's own four
    // vertices. Quads share none, which keeps every edge hard.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& v : {a, b, c, d}) {
        mesh.vertices.push_back(v);
        // u runs from 0 at the tail to 1 at the nose, v from 0 at y = 0 to 1 at full height. With
        // a length of 4, z = 1 gives u = 0.75. As x plays no part, both flanks get the same
        // coordinates. Parts that stick out past the body go a little beyond 0 to 1.
        mesh.normals.push_back(normal);
        // Along the car and up its side: a decal on the flanks.
        mesh.uvs.push_back({v.z / length + 0.5f, v.y / height});
        mesh.colors.push_back(color);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

// A block whose top may be narrower and shorter than its bottom: bottom at y0 across |x| <= bottom.x and
// bottom.y <= z <= bottom.z, top likewise at y1. Without a floor unless asked: nobody looks under a car.
struct Hull {
    float y0, y1;
    // Three separate numbers rather than a point: {0.9, -2, 2} is a rectangle 1.8 wide and 4 long,
    // centred on x = 0.
    glm::vec3 bottom;  // half width, rear z, front z
    glm::vec3 top;
};

void AddHull(engine::Mesh& mesh, const engine::Color& color, const Hull& h, float length, float height,
             bool floor = false) {
    const auto at = [](float x, float y, float z) { return glm::vec3(x, y, z); };
    // In these names the first digit is the side (0 for -x, 1 for +x) and the second the end (0
    // rear, 1 front); b is the bottom and t the top.
    const glm::vec3 b00 = at(-h.bottom.x, h.y0, h.bottom.y), b10 = at(h.bottom.x, h.y0, h.bottom.y);
    const glm::vec3 b01 = at(-h.bottom.x, h.y0, h.bottom.z), b11 = at(h.bottom.x, h.y0, h.bottom.z);
    const glm::vec3 t00 = at(-h.top.x, h.y1, h.top.y), t10 = at(h.top.x, h.y1, h.top.y);
    const glm::vec3 t01 = at(-h.top.x, h.y1, h.top.z), t11 = at(h.top.x, h.y1, h.top.z);
    // Opposite corners balance out, so these four average to the same point as all eight. The way
    // from here to a face's middle is its outward side, which frees the calls below from minding
    // their corner order.
    const glm::vec3 centre = (b00 + b11 + t00 + t11) * 0.25f;
    const auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        Face(mesh, color, a, b, c, d, (a + b + c + d) * 0.25f - centre, length, height);
    };
    face(b01, b11, t11, t01);
    face(b00, b10, t10, t00);
    face(b10, b11, t11, t10);
    face(b00, b01, t01, t00);
    face(t00, t10, t11, t01);
    if (floor) face(b00, b10, b11, b01);
}

// An upright box.
void AddBlock(engine::Mesh& mesh, const engine::Color& color, const glm::vec3& size, const glm::vec3& centre,
              float length, float height) {
    // The loop at the end counts on exactly 24 new vertices, six faces of four. So the floor has
    // to be asked for and each size must be above zero: Face would drop a flat side, and the loop
    // would then shift vertices of an earlier part. Moving x afterwards harms neither normals nor
    // texture coordinates.
    const glm::vec3 half = size * 0.5f;
    AddHull(mesh, color,
            {centre.y - half.y,
             centre.y + half.y,
             {half.x, centre.z - half.z, centre.z + half.z},
             {half.x, centre.z - half.z, centre.z + half.z}},
            length, height, true);
    // AddHull builds around x = 0; move the new vertices sideways.
    for (std::size_t i = mesh.vertices.size() - 24; i < mesh.vertices.size(); ++i)
        mesh.vertices[i].x += centre.x;
}

std::shared_ptr<engine::Mesh> NewMesh(const char* name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    return mesh;
}

// Bumpers, plates, mirrors and skirts, and the lamps, for a body whose front face stands at `front` and
// rear face at `rear` (z) between the heights given.
void Fittings(CarBody& body, const CarShape& s, float clearance, float front, float rear, float belt,
              bool mirrors) {
    // The trim and lamps meshes must exist, and lampHeight and lampSpread be set, before this
    // runs.
    engine::Mesh& trim = *body.trim;
    engine::Mesh& lamps = *body.lamps;
    const float l = s.length;
    const float h = s.height;
    const float w = s.width;
    // A share of the height below the belt, capped for tall bodies: 0.5 between clearance and belt
    // gives 0.275, and from about 0.62 upwards it stays at 0.34.
    const float bumperHeight = std::min(0.34f, (belt - clearance) * 0.55f);
    for (const float end : {1.0f, -1.0f}) {
        const float z = end > 0.0f ? front : rear;
        // Centred on the end face, so half of its 0.2 depth sticks out beyond the shape's length.
        AddBlock(trim, kRubber, {w + 0.04f, bumperHeight, 0.2f}, {0.0f, clearance + bumperHeight * 0.5f, z},
                 l, h);
        // The bumper's face is 0.1 out from z and the plate reaches 0.13, so it shows 0.03 proud
        // at either end.
        AddBlock(trim, end > 0.0f ? kPlate : kRearPlate, {w * 0.26f, 0.13f, 0.04f},
                 {0.0f, clearance + bumperHeight * 0.5f, z + end * 0.11f}, l, h);
    }
    AddBlock(trim, kGrille, {w * 0.42f, 0.18f, 0.06f}, {0.0f, body.lampHeight, front - 0.01f}, l, h);
    for (const float side : {1.0f, -1.0f}) {
        AddBlock(trim, kRubber, {0.05f, 0.12f, (front - rear) * 0.7f},
                 {side * (w * 0.5f + 0.01f), clearance + 0.07f, (front + rear) * 0.5f}, l, h);
        if (mirrors)
            AddBlock(trim, kRubber, {0.14f, 0.12f, 0.2f}, {side * (w * 0.5f + 0.06f), belt + 0.1f, l * 0.16f},
                     l, h);
        const float x = side * body.lampSpread;
        AddBlock(lamps, kHeadLamp, {w * 0.2f, 0.15f, 0.06f}, {x, body.lampHeight, front}, l, h);
        AddBlock(lamps, kTailLamp, {w * 0.22f, 0.15f, 0.06f}, {x, body.lampHeight, rear}, l, h);
        for (const float z : {front, rear})
            AddBlock(lamps, kIndicator, {0.12f, 0.1f, 0.07f}, {side * (w * 0.5f - 0.1f), body.lampHeight, z},
                     l, h);
    }
    AddBlock(trim, kChrome, {w * 0.44f, 0.04f, 0.07f}, {0.0f, body.lampHeight + 0.13f, front - 0.01f}, l, h);
}

}  // namespace

// A style with no case in the switch would come back with four empty meshes.
CarBody BuildCarBody(const CarShape& s, BodyStyle style) {
    CarBody body;
    body.paint = NewMesh("Paint");
    body.glass = NewMesh("Glass");
    body.trim = NewMesh("Trim");
    body.lamps = NewMesh("Lamps");
    const float l = s.length;
    const float w = s.width;
    const float h = s.height;
    // The underside of every style, and the base its other heights are measured from: a wheel
    // radius of 0.36 gives 0.198.
    const float clearance = s.wheelRadius * 0.55f;
    const float half = w * 0.5f;
    engine::Mesh& paint = *body.paint;
    engine::Mesh& glass = *body.glass;
    switch (style) {
        case BodyStyle::Car: {
            // With a height of 1.4 and a clearance of 0.2, the belt comes to 0.752 and the lamps
            // to about 0.54.
            const float belt = clearance + (h - clearance) * 0.46f;
            body.lampHeight = clearance + (belt - clearance) * 0.62f;
            body.lampSpread = w * 0.3f;
            // The lower body: the bonnet slopes down to the nose, the boot a little to the tail.
            AddHull(paint, kWhite,
                    {clearance, belt, {half, -l * 0.5f, l * 0.5f}, {half - 0.05f, -l * 0.47f, l * 0.43f}}, l,
                    h);
            // The cabin's glass, with raked windscreen and rear window, under a painted roof.
            const float roof = h - 0.07f;
            AddHull(glass, kWhite,
                    {belt, roof, {half - 0.1f, -l * 0.3f, l * 0.17f}, {half - 0.27f, -l * 0.2f, l * 0.0f}}, l,
                    h);
            // Its lower edge is 0.02 wider on each side than the top of the glass and 1% of the
            // length longer at each end, so it covers the glass's open rim.
            AddHull(paint, kWhite,
                    {roof, h, {half - 0.25f, -l * 0.21f, l * 0.01f}, {half - 0.3f, -l * 0.19f, -l * 0.01f}},
                    l, h);
            // Pillars between the side windows.
            for (const float side : {1.0f, -1.0f})
                AddBlock(paint, kWhite, {0.05f, roof - belt, 0.1f},
                         {side * (half - 0.19f), (belt + roof) * 0.5f, -l * 0.06f}, l, h);
            Fittings(body, s, clearance, l * 0.5f, -l * 0.5f, belt, true);
            break;
        }
        case BodyStyle::Van:
        case BodyStyle::Bus: {
            const bool bus = style == BodyStyle::Bus;
            const float top = h;
            // A fixed height above the underside, where the car's lamps go by a share of its belt.
            body.lampHeight = clearance + 0.45f;
            body.lampSpread = w * 0.32f;
            AddHull(paint, kWhite,
                    {clearance,
                     top,
                     {half, -l * 0.5f, l * 0.5f},
                     {half - 0.06f, -l * 0.49f, l * (bus ? 0.48f : 0.4f)}},
                    l, h);
            // A band of windows round the body (the windscreen taller), standing just proud of it.
            const float low = clearance + (top - clearance) * (bus ? 0.5f : 0.55f);
            const float high = top - 0.22f;
            for (const float side : {1.0f, -1.0f})
                AddBlock(glass, kWhite, {0.04f, high - low, l * (bus ? 0.88f : 0.5f)},
                         {side * (half + 0.005f), (low + high) * 0.5f, bus ? 0.0f : l * 0.12f}, l, h);
            // The extra 0.3 of height and the 0.15 drop of the centre cancel at the top: the
            // windscreen ends level with the side windows and reaches 0.3 lower.
            AddBlock(glass, kWhite, {w - 0.3f, high - low + 0.3f, 0.04f},
                     {0.0f, (low + high) * 0.5f - 0.15f, l * (bus ? 0.5f : 0.42f) + 0.01f}, l, h);
            AddBlock(glass, kWhite, {w - 0.5f, high - low, 0.04f},
                     {0.0f, (low + high) * 0.5f, -l * 0.5f - 0.01f}, l, h);
            // The window line serves as the belt here, setting the bumper's limit and the van's
            // mirrors; the bus has none.
            Fittings(body, s, clearance, l * 0.5f, -l * 0.5f, low, !bus);
            break;
        }
        case BodyStyle::Lorry: {
            const float cab = l * 0.22f;
            const float cabTop = clearance + (h - clearance) * 0.72f;
            body.lampHeight = clearance + 0.45f;
            body.lampSpread = w * 0.33f;
            AddHull(paint, kWhite,
                    {clearance,
                     cabTop,
                     {half, l * 0.5f - cab, l * 0.5f},
                     {half - 0.08f, l * 0.5f - cab, l * 0.46f}},
                    l, h);
            // The cab's front leans from 0.5 of the length at the bottom to 0.46 at the top. The
            // pane's centre is a quarter of the way down, where the front stands at 0.47, hence
            // its z.
            AddBlock(glass, kWhite, {w - 0.3f, (cabTop - clearance) * 0.35f, 0.04f},
                     {0.0f, cabTop - (cabTop - clearance) * 0.25f, l * 0.47f + 0.02f}, l, h);
            for (const float side : {1.0f, -1.0f})
                AddBlock(
                    glass, kWhite, {0.04f, (cabTop - clearance) * 0.3f, cab * 0.4f},
                    {side * (half + 0.005f), cabTop - (cabTop - clearance) * 0.25f, l * 0.5f - cab * 0.35f},
                    l, h);
            // The box behind the cab, on its own colour (trim), with ribs along its sides.
            const engine::Color box{0.88f, 0.88f, 0.85f, 1.0f};
            // Runs from the very tail to 0.3 short of the cab's back. For a length of 8 the cab
            // takes 1.76, so the box is 5.94 long, from -4 to 1.94, and the cab begins at 2.24.
            AddBlock(*body.trim, box, {w, h - clearance, l - cab - 0.3f},
                     {0.0f, (h + clearance) * 0.5f, -cab * 0.5f - 0.15f}, l, h);
            // For a length of 8 the limit is 1.74, which puts ribs at -3, -1.4 and 0.2 on each
            // side.
            for (float z = -l * 0.5f + 1.0f; z < l * 0.5f - cab - 0.5f; z += 1.6f)
                for (const float side : {1.0f, -1.0f})
                    AddBlock(*body.trim, {0.7f, 0.7f, 0.68f, 1.0f}, {0.04f, h - clearance - 0.2f, 0.12f},
                             {side * (half + 0.01f), (h + clearance) * 0.5f, z}, l, h);
            Fittings(body, s, clearance, l * 0.5f, -l * 0.5f + 0.05f, cabTop, true);
            break;
        }
    }
    return body;
}

std::shared_ptr<engine::Mesh> WheelHub(float radius) {
    // One mesh per size, shared by every wheel of that size.
    static std::map<float, std::shared_ptr<engine::Mesh>> made;
    // A new size gets an empty entry here, filled through the reference below. Sizes match only
    // when the floats are exactly equal. The map holds on to each mesh, and a change made through
    // one returned pointer shows on every wheel sharing it.
    std::shared_ptr<engine::Mesh>& mesh = made[radius];
    if (mesh) return mesh;
    mesh = NewMesh("Hub");
    // The hub faces +x (the wheel's outer side) as a ring of quads, with five spokes across it.
    constexpr int kSegments = 10;
    const float rim = radius * 0.62f;
    const float inner = radius * 0.18f;
    const engine::Color metal{0.78f, 0.8f, 0.84f, 1.0f};
    const engine::Color dark{0.3f, 0.31f, 0.34f, 1.0f};
    const glm::vec3 out(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
        const auto point = [](float r, float a) { return glm::vec3(0.0f, r * std::sin(a), r * std::cos(a)); };
        // Even segments are light and odd ones dark, so the segment count has to stay even for the
        // colours to alternate where the ring closes.
        Face(*mesh, i % 2 == 0 ? metal : dark, point(inner, a0), point(rim, a0), point(rim, a1),
             point(inner, a1), out, 1.0f, 1.0f);
    }
    // Half of its 0.02 thickness stands in front of the ring, which lies flat at x = 0.
    AddBlock(*mesh, metal, {0.02f, radius * 0.3f, radius * 0.3f}, {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f);
    return mesh;
}

}  // namespace content
