/*
 * Builds the stage map from formulas and hashes rather than stored art: a curved road, coloured
 * low-poly land around it, decorations and small icon images. LayOutStageMap comes first, since
 * BuildStageMapLand takes the pins, road and location starts it returns. The same road functions
 * drive the layout, the land's height and the spacing of decorations, so a change to the curve
 * moves all of them together. Nothing here draws on a random generator, so equal input gives an
 * equal map. The images are independent of the layout and are painted texel by texel from distance
 * functions.
 */
#include "content/menus/StageMapArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/gtc/noise.hpp>

#include "content/race/RaceLook.h"
#include "engine/render/Images.h"
#include "engine/render/Mesh.h"

namespace content {

namespace {

// The road runs from this x to the same distance before the map's right edge. LayOutStageMap and
// RoadDistance both rely on it, so the land rises exactly where the road is drawn.
constexpr float kPinMargin = 260.0f;
constexpr float kCell = 100.0f;
// Depths (local z) of the land's layers: the camera looks along +z, so the road and the decorations lie in
// front of the ground.
constexpr float kGroundDepth = 200.0f;
constexpr float kRoadDepth = 196.0f;
// Smaller z is nearer the camera. Shadows sit up to 1 behind this depth and details 0.5 in front,
// which still leaves them clear of the road at 195 to 196.
constexpr float kDecorDepth = 192.0f;

// The road's centre: a long swing up and down with a shorter wobble on it.
float RoadY(float x) {
    // The two swings add up to at most 520, so y stays within 230 to 1270.
    return 750.0f + 430.0f * std::sin(x / 520.0f + 0.4f) + 90.0f * std::sin(x / 210.0f);
}

// The derivative of RoadY, term by term; it has to change whenever RoadY does, or RoadDistance
// goes wrong on slopes.
float RoadSlope(float x) {
    return 430.0f / 520.0f * std::cos(x / 520.0f + 0.4f) + 90.0f / 210.0f * std::cos(x / 210.0f);
}

// About how far a point lies from the road.
float RoadDistance(glm::vec2 p) {
    // Beyond the road's ends the nearest end counts, and the horizontal gap to it takes over in
    // the max below.
    const float x = std::clamp(p.x, kPinMargin, kStageMapSize.x - kPinMargin);
    const float slope = RoadSlope(x);
    // The vertical gap is shortened to the distance from the road's tangent: with slope 1, a point
    // 100 above the road is about 71 away. This is close near the road and rougher far from it or
    // in tight bends.
    const float across = std::abs(p.y - RoadY(x)) / std::sqrt(1.0f + slope * slope);
    return std::max(across, std::abs(p.x - x));
}

// A repeatable number in 0..1 for a point and a purpose.
float Hash(glm::vec2 p, std::uint32_t salt) {
    // Coordinates are floored, so points within the same unit square share a number. The step
    // through a signed integer keeps negative coordinates defined, as converting a negative float
    // straight to unsigned is not. A different salt gives an independent number for the same
    // point.
    std::uint32_t h = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(p.x))) * 73856093u ^
                      static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(p.y))) * 19349663u ^
                      salt * 83492791u;
    // Shifts and a multiplication spread the bits, so that neighbouring cells don't get similar
    // numbers.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly; both 0 and 1 can come out, which matters to callers that turn
    // the result into an index.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Above 0 is land, below it water; the sea closes in at the map's top and bottom, the road keeps to land.
float Height(glm::vec2 p) {
    // Three octaves of noise, from broad land masses to small bays; the constant at the end lifts
    // the average above water.
    float n = glm::perlin(p / 900.0f) * 0.55f + glm::perlin(p / 330.0f + glm::vec2(17.0f)) * 0.3f +
              glm::perlin(p / 120.0f + glm::vec2(5.0f)) * 0.12f + 0.24f;
    // 0 on the top or bottom border and 1 from 200 units inwards. The border loses 0.9 of height,
    // a point 100 units in loses 0.45.
    const float coast = std::min(p.y, kStageMapSize.y - p.y) / 200.0f;
    n += (std::clamp(coast, 0.0f, 1.0f) - 1.0f) * 0.9f;
    // The road's own line gains 0.6, fading to nothing 220 units away; halfway, at 110, it is 0.3.
    n += 0.6f * std::clamp(1.0f - RoadDistance(p) / 220.0f, 0.0f, 1.0f);
    return n;
}

// Land from 0 up to this height is beach.
constexpr float kShore = 0.06f;

// GroundColour picks the first three by height and blends the last two by noise. Callers name a
// colour by member pointer, so Pick can read the same one from two neighbouring palettes.
struct Palette {
    glm::vec3 deep, shallow, sand, low, high;
};

// Suburbs, desert, snow, city at night.
const Palette kPalettes[4] = {
    {{0.16f, 0.43f, 0.66f},
     {0.27f, 0.6f, 0.78f},
     {0.9f, 0.84f, 0.6f},
     {0.45f, 0.7f, 0.33f},
     {0.34f, 0.58f, 0.27f}},
    {{0.15f, 0.45f, 0.62f},
     {0.3f, 0.66f, 0.74f},
     {0.93f, 0.83f, 0.58f},
     {0.88f, 0.72f, 0.44f},
     {0.78f, 0.58f, 0.35f}},
    {{0.3f, 0.52f, 0.7f},
     {0.6f, 0.8f, 0.9f},
     {0.8f, 0.86f, 0.92f},
     {0.93f, 0.96f, 0.99f},
     {0.8f, 0.86f, 0.93f}},
    {{0.06f, 0.12f, 0.26f},
     {0.1f, 0.2f, 0.36f},
     {0.3f, 0.3f, 0.36f},
     {0.22f, 0.23f, 0.33f},
     {0.17f, 0.18f, 0.27f}},
};

// Turns the x positions where locations change into a smooth palette index, so that colours blend
// across a border while decorations switch at its middle.
class Biomes {
public:
    explicit Biomes(std::vector<float> bounds) : bounds_(std::move(bounds)) {}

    // 0..3 with fractions where one location turns into the next.
    float At(glm::vec2 p) const {
        // Noise shifts x by up to about 90, so borders meander instead of running straight up the
        // map.
        const float x = p.x + glm::perlin(p / 240.0f) * 90.0f;
        float b = 0.0f;
        // Each bound adds 0 to 1 over the 160 units centred on it. With one bound at 1000, a
        // shifted x of 920 gives 0, 1040 gives 0.75 and 1080 gives 1. Away from the borders the
        // sum is an exact whole number, which GroundColour tests for.
        for (const float bound : bounds_)
            b += std::clamp((x - bound) / 160.0f + 0.5f, 0.0f, 1.0f);
        // There are four palettes, so further locations keep the last one.
        return std::min(b, 3.0f);
    }
    // The nearest whole location, for choices that can't be blended, such as which decoration to
    // place.
    int Main(glm::vec2 p) const { return static_cast<int>(std::lround(At(p))); }

    glm::vec3 Pick(glm::vec2 p, glm::vec3 Palette::*colour) const {
        const float b = At(p);
        // An index of 1.25 mixes three quarters of palette 1 with one quarter of palette 2. At 3
        // both indices are 3, so the table is not read past its end.
        const int i = std::min(static_cast<int>(b), 3);
        const int j = std::min(i + 1, 3);
        return glm::mix(kPalettes[i].*colour, kPalettes[j].*colour, b - static_cast<float>(i));
    }

private:
    std::vector<float> bounds_;
};

// Flat-coloured triangles gathered into one mesh.
class Shapes {
public:
    // The mesh is held by shared pointer: copies of a Shapes add to the same mesh, and so does
    // anything added after Mesh() has been called.
    explicit Shapes(std::string name) : mesh_(std::make_shared<engine::Mesh>()) {
        mesh_->name = std::move(name);
    }

    void Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec3 colour, float z) {
        // Clockwise as the camera sees it, so that the front faces the camera.
        const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // The cross product is positive for a counter-clockwise triangle, with y up. Swapping two
        // corners turns it round, so callers may give corners in either direction.
        if (turn > 0.0f) std::swap(b, c);
        for (const glm::vec2& p : {a, b, c}) {
            // Corners are not shared between triangles, since each triangle needs its own colour
            // on all three. The index is taken before the vertex is added, so it is that vertex's
            // position.
            mesh_->indices.push_back(static_cast<std::uint32_t>(mesh_->vertices.size()));
            mesh_->vertices.emplace_back(p, z);
            mesh_->normals.emplace_back(0.0f, 0.0f, -1.0f);
            mesh_->colors.emplace_back(colour, 1.0f);
        }
    }
    // Corners must go round the outline in order and form a convex shape, because it is cut along
    // the diagonal from a to c.
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec3 colour, float z) {
        Tri(a, b, c, colour, z);
        Tri(a, c, d, colour, z);
    }
    void Rect(glm::vec2 centre, glm::vec2 half, glm::vec3 colour, float z) {
        Quad(centre - half, {centre.x - half.x, centre.y + half.y}, centre + half,
             {centre.x + half.x, centre.y - half.y}, colour, z);
    }
    // A polygon of `sides` corners, lit from the upper left: the facets facing away are darker.
    void Gem(glm::vec2 centre, float radius, int sides, glm::vec3 colour, float z, float turn = 0.0f) {
        for (int i = 0; i < sides; ++i) {
            const float a0 = turn + static_cast<float>(i) / static_cast<float>(sides) * 6.2831853f;
            const float a1 = turn + static_cast<float>(i + 1) / static_cast<float>(sides) * 6.2831853f;
            const glm::vec2 p0 = centre + radius * glm::vec2(std::cos(a0), std::sin(a0));
            const glm::vec2 p1 = centre + radius * glm::vec2(std::cos(a1), std::sin(a1));
            // 2.3 radians points to the upper left. A facet facing that way gets 1.02 of the
            // colour, the opposite one 0.78.
            const float light = std::cos((a0 + a1) * 0.5f - 2.3f);
            Tri(centre, p0, p1, colour * (0.9f + 0.12f * light), z);
        }
    }

    std::shared_ptr<engine::Mesh> Mesh() const { return mesh_; }

private:
    std::shared_ptr<engine::Mesh> mesh_;
};

// The colour of the ground at a point, and the location whose plain colour it is (-1 for none).
glm::vec3 GroundColour(const Biomes& biomes, glm::vec2 p, int& plain) {
    // Set before the early returns, so water and sand never count as plain.
    plain = -1;
    const float h = Height(p);
    if (h < -0.25f) return biomes.Pick(p, &Palette::deep);
    if (h < 0.0f) return biomes.Pick(p, &Palette::shallow);
    if (h < kShore) return biomes.Pick(p, &Palette::sand);
    // Most land is plain; darker patches rise where the noise is high.
    const float rise = std::clamp(glm::perlin(p / 260.0f + glm::vec2(41.0f)) * 1.6f - 0.45f, 0.0f, 1.0f);
    const float b = biomes.At(p);
    // Plain means no patch and no blend, so the mix below returns exactly the palette's low
    // colour. BuildStageMapLand reports that same colour for the stretch.
    if (rise == 0.0f && b == std::floor(b)) plain = static_cast<int>(b);
    return glm::mix(biomes.Pick(p, &Palette::low), biomes.Pick(p, &Palette::high), rise);
}

// The ground's triangles, each in the stretch its middle lies in: all of them in the whole meshes, all but
// the plain ones in the light meshes.
void Ground(std::vector<Shapes>& whole, std::vector<Shapes>& light, const std::vector<float>& bounds,
            const Biomes& biomes) {
    // Rounded up, so the cells cover the whole map even when its size is not a multiple of kCell.
    const int columns = static_cast<int>(std::ceil(kStageMapSize.x / kCell));
    const int rows = static_cast<int>(std::ceil(kStageMapSize.y / kCell));
    // Corners jittered inside their cell (not on the map's border), for the facets of a low-poly land.
    const auto corner = [&](int i, int j) {
        glm::vec2 p(static_cast<float>(i) * kCell, static_cast<float>(j) * kCell);
        // Each corner moves by at most 30 units per axis, so neighbours 100 apart can't cross
        // over. The result depends on i and j alone, so adjoining cells agree on shared corners
        // and no cracks open.
        if (i > 0 && i < columns) p.x += (Hash(p, 1) - 0.5f) * kCell * 0.6f;
        if (j > 0 && j < rows) p.y += (Hash(p, 2) - 0.5f) * kCell * 0.6f;
        return p;
    };
    const auto face = [&](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        const glm::vec2 mid = (p + q + r) / 3.0f;
        std::size_t stretch = 0;
        // Counts the bounds at or left of the middle. This needs them in ascending order, and one
        // more mesh in each list than there are bounds.
        while (stretch < bounds.size() && mid.x >= bounds[stretch])
            ++stretch;
        int plain = -1;
        const glm::vec3 colour = GroundColour(biomes, mid, plain);
        // Plain ground is one colour, so that the clear colour can stand in for it; the rest is faceted.
        const glm::vec3 shaded = plain >= 0 ? colour : colour * (0.95f + 0.1f * Hash(mid, 4));
        // The height, colour and stretch are all taken at the middle, so a triangle is never split
        // between two stretches.
        whole[stretch].Tri(p, q, r, shaded, kGroundDepth);
        // Only ground in its own stretch's plain colour may be left out. Where the wavy border
        // brings plain ground of location 1 into stretch 0, the triangle stays, as that stretch's
        // clear colour would be wrong for it.
        if (plain != static_cast<int>(stretch)) light[stretch].Tri(p, q, r, shaded, kGroundDepth);
    };
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const glm::vec2 a = corner(i, j), b = corner(i, j + 1), c = corner(i + 1, j + 1),
                            d = corner(i + 1, j);
            // The diagonal's direction varies from cell to cell, which keeps the land from showing
            // a regular grain.
            if (Hash(a, 3) < 0.5f) {
                face(a, b, c);
                face(a, c, d);
            } else {
                face(a, b, d);
                face(b, c, d);
            }
        }
}

// Lays one rectangle per pair of neighbouring points. Fewer than two points give nothing, and
// neighbours must differ, since a zero-length piece has no direction to normalise.
void Road(Shapes& shapes, const std::vector<glm::vec2>& line, float halfWidth, glm::vec3 colour, float z) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec2 p = line[i], q = line[i + 1];
        const glm::vec2 along = glm::normalize(q - p);
        const glm::vec2 side(-along.y, along.x);
        // Each piece reaches a little past its ends, so that bends leave no gaps.
        const glm::vec2 p0 = p - along * 2.0f, q0 = q + along * 2.0f;
        shapes.Quad(p0 + side * halfWidth, q0 + side * halfWidth, q0 - side * halfWidth,
                    p0 - side * halfWidth, colour, z);
    }
}

// The seed turns the crown, and the shadow is turned alike so that it matches. The shadow lies one
// unit deeper, behind its own tree and others.
void Tree(Shapes& s, glm::vec2 p, float size, float seed) {
    s.Gem(p + glm::vec2(4.0f, -4.0f), size, 6, {0.16f, 0.3f, 0.14f}, kDecorDepth + 1.0f, seed);
    s.Gem(p, size, 6, {0.24f, 0.5f, 0.2f}, kDecorDepth, seed);
}

void House(Shapes& s, glm::vec2 p, float size, float seed) {
    const glm::vec3 roofs[] = {{0.78f, 0.3f, 0.24f}, {0.55f, 0.35f, 0.3f}, {0.35f, 0.42f, 0.6f}};
    // The factor stays just under 3, so that a seed of exactly 1 gives index 2 and not one past
    // the last roof.
    const glm::vec3 roof = roofs[static_cast<int>(seed * 2.99f)];
    const glm::vec2 half(size, size * 0.7f);
    s.Rect(p + glm::vec2(3.0f, -3.0f), half, {0.25f, 0.3f, 0.2f}, kDecorDepth + 1.0f);
    // The half of the roof below the ridge is darker, which agrees with light from above.
    s.Quad(p - half, {p.x - half.x, p.y}, {p.x + half.x, p.y}, {p.x + half.x, p.y - half.y}, roof * 0.75f,
           kDecorDepth);
    s.Quad({p.x - half.x, p.y}, {p.x - half.x, p.y + half.y}, p + half, {p.x + half.x, p.y}, roof,
           kDecorDepth);
}

// The crest sits right of the middle, and a darker triangle below the base line serves as the
// shaded side.
void Dune(Shapes& s, glm::vec2 p, float size) {
    const glm::vec2 left = p - glm::vec2(size * 1.6f, 0.0f), right = p + glm::vec2(size * 1.6f, 0.0f);
    const glm::vec2 top = p + glm::vec2(size * 0.3f, size * 0.5f), foot = p - glm::vec2(0.0f, size * 0.35f);
    s.Tri(left, top, right, {0.95f, 0.82f, 0.55f}, kDecorDepth);
    s.Tri(left, right, foot, {0.76f, 0.58f, 0.34f}, kDecorDepth);
}

void Cactus(Shapes& s, glm::vec2 p, float size) {
    const glm::vec3 green(0.3f, 0.55f, 0.3f);
    s.Rect(p, {size * 0.22f, size}, green, kDecorDepth);
    s.Rect(p + glm::vec2(0.0f, size * 0.2f), {size * 0.7f, size * 0.18f}, green * 0.85f, kDecorDepth + 0.5f);
}

// Two faces meet along the line from peak to base, the left one lighter. The snow follows the same
// split.
void Mountain(Shapes& s, glm::vec2 p, float size) {
    const glm::vec2 left = p - glm::vec2(size, size * 0.45f), right = p + glm::vec2(size, -size * 0.45f);
    const glm::vec2 peak = p + glm::vec2(0.0f, size * 0.75f);
    const glm::vec2 base = p - glm::vec2(0.0f, size * 0.45f);
    s.Tri(left, peak, base, {0.6f, 0.64f, 0.72f}, kDecorDepth);
    s.Tri(base, peak, right, {0.42f, 0.46f, 0.56f}, kDecorDepth);
    const float cap = 0.38f;
    const glm::vec2 capLeft = glm::mix(peak, left, cap), capRight = glm::mix(peak, right, cap);
    // The middle of the snow line reaches only about 0.3 of the way down against 0.38 at the
    // sides, so its lower edge bends upwards.
    const glm::vec2 capMid = glm::mix(peak, base, cap * 0.8f);
    s.Tri(capLeft, peak, capMid, {1.0f, 1.0f, 1.0f}, kDecorDepth - 0.5f);
    s.Tri(capMid, peak, capRight, {0.85f, 0.9f, 0.96f}, kDecorDepth - 0.5f);
}

void Pine(Shapes& s, glm::vec2 p, float size) {
    s.Tri(p + glm::vec2(-size * 0.6f, -size * 0.6f), p + glm::vec2(0.0f, size),
          p + glm::vec2(size * 0.6f, -size * 0.6f), {0.14f, 0.34f, 0.26f}, kDecorDepth);
    // At this height the tree is about 0.28 of size to each side, so the snow at 0.3 overhangs it
    // slightly.
    s.Tri(p + glm::vec2(-size * 0.3f, size * 0.25f), p + glm::vec2(0.0f, size),
          p + glm::vec2(size * 0.3f, size * 0.25f), {0.95f, 0.97f, 1.0f}, kDecorDepth - 0.5f);
}

void Block(Shapes& s, glm::vec2 p, float size, float seed) {
    // The seed sets both width, from 0.7 to 1.2 of size, and brightness, so wider blocks are also
    // lighter.
    const glm::vec2 half(size * (0.7f + 0.5f * seed), size);
    s.Rect(p + glm::vec2(5.0f, -5.0f), half, {0.06f, 0.07f, 0.12f}, kDecorDepth + 1.0f);
    s.Rect(p, half, glm::vec3(0.3f, 0.32f, 0.45f) * (0.8f + 0.3f * seed), kDecorDepth);
    // Two lit windows per block, not a grid of them: a few triangles say "city at night".
    const glm::vec3 lit(1.0f, 0.85f, 0.4f);
    s.Rect(p + glm::vec2(-half.x * 0.4f, half.y * 0.35f), glm::vec2(size * 0.16f), lit, kDecorDepth - 0.5f);
    s.Rect(p + glm::vec2(half.x * 0.35f, -half.y * 0.3f), glm::vec2(size * 0.16f), lit * 0.9f,
           kDecorDepth - 0.5f);
}

// Tries one decoration per 64-unit cell, drops those in a bad place, then chooses by location. It
// uses salts 5 to 10, apart from the 1 to 4 of the ground, so the two patterns don't line up.
void Decorations(Shapes& s, const Biomes& biomes, const std::vector<glm::vec2>& pins) {
    constexpr float kStep = 64.0f;
    for (float x = kStep * 0.5f; x < kStageMapSize.x; x += kStep)
        for (float y = kStep * 0.5f; y < kStageMapSize.y; y += kStep) {
            const glm::vec2 cell(x, y);
            // Moves the spot by up to about 26 units per axis, which stays inside the cell.
            const glm::vec2 p = cell + (glm::vec2(Hash(cell, 5), Hash(cell, 6)) - 0.5f) * kStep * 0.8f;
            const float pick = Hash(cell, 7);
            const float size = 12.0f + 10.0f * Hash(cell, 8);
            // Keeps off water and beach, and away from the road by more the larger the item: 53
            // units at size 12, 69 at size 22.
            if (Height(p) < kShore + 0.04f || RoadDistance(p) < 34.0f + size * 1.6f) continue;
            // The side edges have no sea to keep items away, so this margin does.
            if (p.x < size * 2.0f || p.x > kStageMapSize.x - size * 2.0f) continue;
            if (std::any_of(pins.begin(), pins.end(),
                            [p](glm::vec2 pin) { return glm::distance(pin, p) < 60.0f; }))
                continue;
            const float woods = glm::perlin(p / 380.0f + glm::vec2(9.0f));
            const float nearRoad = RoadDistance(p);
            switch (biomes.Main(p)) {
                case 0:
                    // One number decides through the whole chain, so the order of the tests
                    // matters. A pick of 0.1 gives a house 100 units from the road, but 200 units
                    // away and outside the woods it gives a small tree.
                    if (nearRoad < 150.0f && pick < 0.22f)
                        House(s, p, size * 0.9f, Hash(cell, 9));
                    else if (woods > 0.0f && pick < 0.75f)
                        Tree(s, p, size, pick);
                    else if (pick < 0.12f)
                        Tree(s, p, size * 0.8f, pick);
                    break;
                case 1:
                    if (pick < 0.16f)
                        Dune(s, p, size * 1.3f);
                    else if (pick < 0.26f)
                        Cactus(s, p, size * 0.8f);
                    else if (woods > 0.25f && pick < 0.4f)
                        s.Gem(p, size * 0.7f, 5, {0.6f, 0.42f, 0.3f}, kDecorDepth, pick * 6.0f);
                    break;
                case 2:
                    // Mountains take the picks below 0.35 where the woods noise is high, so pines
                    // grow only outside those areas.
                    if (woods > 0.1f && pick < 0.35f)
                        Mountain(s, p, size * 2.6f);
                    else if (pick < 0.3f)
                        Pine(s, p, size * 1.1f);
                    break;
                default:
                    if (nearRoad < 320.0f && pick < 0.55f)
                        Block(s, p, size, Hash(cell, 10));
                    else if (pick < 0.08f)
                        s.Rect(p, glm::vec2(4.0f), {1.0f, 0.9f, 0.5f}, kDecorDepth);
                    break;
            }
        }
}

// Images ----------------------------------------------------------------------------------------------------

// colour and coverage at a point of -aspect..aspect x -1..1 (y up).
using Paint = std::function<glm::vec4(glm::vec2)>;

// Paints an image of four bytes per texel, red to alpha, and registers it under its name. The
// paint function is called once per texel and is not kept afterwards.
void Register(const char* name, int width, int height, const Paint& paint) {
    auto image = std::make_shared<engine::Texture>();
    image->name = name;
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<std::size_t>(width * height * 4));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Sampled at texel centres with row 0 at the top. In a 64 by 64 image the first texel
            // lies at about (-0.98, 0.98); a 128 by 64 image spans -2 to 2 across.
            const glm::vec2 p(
                ((static_cast<float>(column) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f) * aspect,
                1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height) * 2.0f);
            // Clamped before the conversion to bytes, so a paint function that overshoots can't
            // wrap round.
            const glm::vec4 c = glm::clamp(paint(p), 0.0f, 1.0f);
            for (int k = 0; k < 4; ++k)
                image->pixels[static_cast<std::size_t>((row * width + column) * 4 + k)] =
                    static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    engine::Images::Register(name, std::move(image));
}

// Coverage of an edge `inside` units in (negative outside), over about one texel of a 64-texel image.
float Cover(float inside) {
    // Such an image spans 2 units, so a texel is 1/32. A point on the edge gets 0.5, one half a
    // texel inside gets 1 and one half a texel outside 0.
    return std::clamp(inside * 32.0f + 0.5f, 0.0f, 1.0f);
}

// How far inside a regular five-pointed star of outer radius 0.95 a point lies.
float StarInside(glm::vec2 p) {
    constexpr float kOuter = 0.95f;
    constexpr float kInner = 0.42f;
    float best = 1e9f;
    bool inside = false;
    glm::vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and goes round in steps of 36 degrees, with even corners on the outer
        // radius and odd ones on the inner.
        const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
        corners[i] = (i % 2 == 0 ? kOuter : kInner) * glm::vec2(std::cos(a), std::sin(a));
    }
    // j trails i by one, and starting it at 9 closes the outline from the last corner to the
    // first.
    for (int i = 0, j = 9; i < 10; j = i++) {
        const glm::vec2 a = corners[j], b = corners[i];
        // Counts the edges crossed by a ray to the right; an odd number means inside. The first
        // test skips horizontal edges, so the division never has a zero divisor.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
        const glm::vec2 ab = b - a;
        // Clamping to the edge's ends measures to the segment rather than to its endless line. The
        // smallest distance, signed by the crossing test, is the result.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return inside ? best : -best;
}

void RegisterImages() {
    // The pin: a white disc (tinted by its state) with a darker rim.
    Register("Map/pin", 64, 64, [](glm::vec2 p) {
        const float r = glm::length(p);
        const float shade = r > 0.8f ? 0.7f : 1.0f - 0.12f * std::max(0.0f, -p.y);
        return glm::vec4(glm::vec3(shade), Cover(0.95f - r));
    });
    Register("Map/ring", 64, 64, [](glm::vec2 p) {
        const float r = glm::length(p);
        // The smaller of two coverages is their overlap, here a band between radii 0.8 and 0.97.
        return glm::vec4(1.0f, 1.0f, 1.0f, std::min(Cover(0.97f - r), Cover(r - 0.8f)));
    });
    Register("Map/star", 64, 64, [](glm::vec2 p) {
        const float inside = StarInside(p);
        const glm::vec3 gold = inside < 0.1f ? glm::vec3(0.75f, 0.45f, 0.05f) : glm::vec3(1.0f, 0.82f, 0.2f);
        return glm::vec4(gold, Cover(inside));
    });
    Register("Map/starEmpty", 64, 64,
             [](glm::vec2 p) { return glm::vec4(0.18f, 0.2f, 0.28f, 0.85f * Cover(StarInside(p))); });
    Register("Map/lock", 64, 64, [](glm::vec2 p) {
        const float body = std::min({0.55f - std::abs(p.x), 0.45f - std::abs(p.y + 0.25f)});
        // A ring of radius 0.32, 0.12 thick to either side. It is cut off at y 0.1, below the
        // body's top at 0.2, so the two overlap without a gap.
        const float bow = 0.12f - std::abs(glm::length(p - glm::vec2(0.0f, 0.2f)) - 0.32f);
        const float shackle = p.y > 0.1f ? bow : -1.0f;
        const float keyhole = 0.09f - glm::length(p - glm::vec2(0.0f, -0.2f));
        const float inside = std::max(body, shackle);
        // The keyhole changes only the colour, so it is painted grey and not cut through.
        const glm::vec3 colour = keyhole > 0.0f ? glm::vec3(0.25f) : glm::vec3(0.95f, 0.95f, 0.97f);
        return glm::vec4(colour, Cover(inside));
    });
    // Each puff is a circle: centre x, centre y and radius, in the -2 to 2 by -1 to 1 space of an
    // image twice as wide as high.
    const glm::vec3 puffs[3][5] = {
        {{-1.1f, -0.2f, 0.55f},
         {-0.4f, 0.15f, 0.75f},
         {0.45f, 0.05f, 0.7f},
         {1.15f, -0.25f, 0.5f},
         {0.0f, -0.4f, 0.5f}},
        {{-1.2f, -0.3f, 0.45f},
         {-0.6f, 0.1f, 0.6f},
         {0.1f, 0.25f, 0.72f},
         {0.85f, -0.05f, 0.6f},
         {1.4f, -0.35f, 0.4f}},
        {{-0.9f, -0.15f, 0.6f},
         {-0.1f, 0.2f, 0.78f},
         {0.8f, -0.1f, 0.62f},
         {0.3f, -0.45f, 0.45f},
         {-0.5f, -0.45f, 0.4f}},
    };
    const char* names[3] = {"Map/cloud0", "Map/cloud1", "Map/cloud2"};
    for (int k = 0; k < 3; ++k) {
        const auto& shape = puffs[k];
        Register(names[k], 128, 64, [shape](glm::vec2 p) {
            float inside = -1e9f;
            for (const glm::vec3& puff : shape)
                inside = std::max(inside, puff.z - glm::length(p - glm::vec2(puff)));
            // Trims the cloud just short of the image's top and bottom, so a tall puff fades out
            // instead of ending in a hard cut.
            inside = std::min(inside, 0.95f - std::abs(p.y));
            // Lit from above: the underside greys a little.
            const float shade = 1.0f - 0.12f * std::clamp(-p.y, 0.0f, 1.0f);
            return glm::vec4(glm::vec3(shade), std::clamp(inside * 16.0f + 0.5f, 0.0f, 1.0f));
        });
    }
}

}  // namespace

StageMapLayout LayOutStageMap(int stages, const std::vector<int>& locationOfStage) {
    StageMapLayout layout;
    // The road sampled finely, then the pins spaced evenly along it.
    std::vector<glm::vec2> line;
    std::vector<float> along;
    constexpr int kSamples = 1200;
    for (int i = 0; i <= kSamples; ++i) {
        const float x = kPinMargin + (kStageMapSize.x - 2.0f * kPinMargin) * static_cast<float>(i) / kSamples;
        const glm::vec2 p(x, RoadY(x));
        // Length travelled up to each sample. Equal steps in x cover more road where it is steep,
        // so pins spaced by x would look uneven.
        along.push_back(line.empty() ? 0.0f : along.back() + glm::distance(line.back(), p));
        line.push_back(p);
    }
    // Every sixth sample is enough for drawing. The last one is added separately, because the loop
    // stops before it, so the road reaches its end.
    for (int i = 0; i < kSamples; i += 6)
        layout.road.push_back(line[static_cast<std::size_t>(i)]);
    layout.road.push_back(line.back());
    const float length = along.back();
    std::size_t at = 0;
    for (int stage = 0; stage < stages; ++stage) {
        const float want =
            stages > 1 ? length * static_cast<float>(stage) / static_cast<float>(stages - 1) : 0.0f;
        // The wanted length only grows from stage to stage, so the search goes on from the
        // previous pin instead of starting over.
        while (at + 1 < along.size() && along[at + 1] < want)
            ++at;
        const std::size_t next = std::min(at + 1, line.size() - 1);
        const float span = along[next] - along[at];
        const float t = span > 0.0f ? std::clamp((want - along[at]) / span, 0.0f, 1.0f) : 0.0f;
        layout.pins.push_back(glm::mix(line[at], line[next], t));
    }
    // Lists each stage whose location differs from the one before: 0, 0, 1, 1, 2 gives 2 and 4.
    // Stage 0 is never listed, and stages without an entry start nothing.
    for (int stage = 1; stage < stages && stage < static_cast<int>(locationOfStage.size()); ++stage)
        if (locationOfStage[static_cast<std::size_t>(stage)] !=
            locationOfStage[static_cast<std::size_t>(stage - 1)])
            layout.locationStarts.push_back(stage);

    // The guide: where the road lies under the middle of a view at each horizontal position.
    const glm::vec2 range = kStageMapSize - kStageMapView;
    constexpr int kKeys = 40;
    std::vector<engine::Keyframe> keys;
    const auto vertical = [&](float h) {
        const float x =
            std::clamp(kStageMapView.x * 0.5f + h * range.x, kPinMargin, kStageMapSize.x - kPinMargin);
        return std::clamp((RoadY(x) - kStageMapView.y * 0.5f) / range.y, 0.0f, 1.0f);
    };
    for (int i = 0; i <= kKeys; ++i) {
        const float h = static_cast<float>(i) / kKeys;
        const float step = 0.5f / kKeys;
        // The slope is measured over half a key's spacing to each side. At the two ends one side
        // is cut off, so the divisor is the width really used: 0.0125 there, 0.025 elsewhere.
        const float slope = (vertical(std::min(h + step, 1.0f)) - vertical(std::max(h - step, 0.0f))) /
                            (std::min(h + step, 1.0f) - std::max(h - step, 0.0f));
        keys.push_back({h, vertical(h), slope, slope});
    }
    layout.guide = engine::AnimationCurve(std::move(keys));
    return layout;
}

std::vector<LandStretch> BuildStageMapLand(engine::Object& map, const StageMapLayout& layout) {
    std::vector<float> bounds;
    for (const int start : layout.locationStarts)
        if (start > 0 && start < static_cast<int>(layout.pins.size()))
            bounds.push_back((layout.pins[static_cast<std::size_t>(start - 1)].x +
                              layout.pins[static_cast<std::size_t>(start)].x) *
                             0.5f);
    const Biomes biomes(bounds);
    // One white material serves all the meshes, since their colours are in the vertices.
    const auto white = FlatMaterial(engine::Color(1.0f));
    const auto add = [&](const Shapes& shapes) -> engine::Object& {
        engine::Object& object = Child(map, shapes.Mesh()->name);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(shapes.Mesh());
        renderer.SetSharedMaterial(white);
        return object;
    };

    std::vector<Shapes> whole, light;
    // One stretch more than there are bounds; with no bounds a single stretch covers the whole
    // map.
    for (std::size_t i = 0; i <= bounds.size(); ++i) {
        whole.emplace_back("StageMapGround" + std::to_string(i));
        light.emplace_back("StageMapGroundLight" + std::to_string(i));
    }
    // Fills the meshes before they are handed to the renderers below.
    Ground(whole, light, bounds, biomes);
    std::vector<LandStretch> stretches;
    for (std::size_t i = 0; i <= bounds.size(); ++i) {
        LandStretch stretch;
        // A stretch runs from here to the next one's fromX, and the last to the map's end.
        stretch.fromX = i == 0 ? 0.0f : bounds[i - 1];
        stretch.whole = &add(whole[i]);
        stretch.light = &add(light[i]);
        // The colour to clear with when the light mesh is shown, whose gaps are the plain ground.
        // The index is capped like the one in Biomes.
        stretch.plain = kPalettes[std::min<std::size_t>(i, 3)].low;
        stretches.push_back(stretch);
    }

    Shapes road("StageMapRoad");
    Road(road, layout.road, 15.0f, {0.42f, 0.36f, 0.3f}, kRoadDepth);
    // The narrower, lighter strip lies one unit nearer the camera and leaves 5 units of the dark
    // one showing on each side as an edge.
    Road(road, layout.road, 10.0f, {0.97f, 0.92f, 0.78f}, kRoadDepth - 1.0f);
    add(road);
    Shapes decorations("StageMapDecorations");
    Decorations(decorations, biomes, layout.pins);
    add(decorations);
    return stretches;
}

void RegisterStageMapImages() {
    RegisterImages();
}

}  // namespace content
