#include "content/menus/GarageDecals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "game/data/CarCatalogue.h"

namespace content {

namespace {

// The paint's texture coordinates run along the car from its tail (u) and up its side from the ground (v),
// over the whole length and height. A car is about 3.2 times as long as it is high, so the patterns are laid
// out in heights: x from 0 to kLength along the car, y from 0 to 1 up. The flank between the sills and the
// belt line (y 0.14 to 0.52) takes the picture; above it the roof and bonnet would smear it.
constexpr float kLength = 3.2f;
constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr int kIconSize = 64;
// The edge of a shape is smoothed over about one texel (in heights).
constexpr float kSoftEdge = 0.012f;

float Cover(float inside) {
    return std::clamp(inside / kSoftEdge + 0.5f, 0.0f, 1.0f);
}

// Grey levels: white takes the tint as it is, dark parts stay dark whatever the tint.
glm::vec4 Grey(float level, float alpha) {
    return {level, level, level, alpha};
}

using Pattern = glm::vec4 (*)(glm::vec2 at);

// Two bands along the flank.
glm::vec4 Stripes(glm::vec2 at) {
    const float ends = std::min(at.x - 0.15f, kLength - 0.15f - at.x);
    const float band = std::max(0.035f - std::abs(at.y - 0.25f), 0.035f - std::abs(at.y - 0.36f));
    return Grey(1.0f, Cover(std::min(ends, band)));
}

// Three tongues of flame licking back from the nose, brighter at their cores.
glm::vec4 Flames(glm::vec2 at) {
    const float nose = kLength - 0.15f;
    struct Tongue {
        float y, length, phase;
    };
    float inside = -1.0f;
    for (const Tongue& tongue :
         {Tongue{0.23f, 1.3f, 0.0f}, Tongue{0.33f, 1.7f, 2.1f}, Tongue{0.43f, 1.0f, 4.2f}}) {
        const float t = (nose - at.x) / tongue.length;
        if (t < 0.0f || t > 1.0f) continue;
        const float half =
            0.06f * std::pow(1.0f - t, 0.7f) * (1.0f + 0.3f * std::sin(t * 13.0f + tongue.phase));
        const float centre = tongue.y + 0.025f * std::sin(t * 7.0f + tongue.phase);
        inside = std::max(inside, half - std::abs(at.y - centre));
    }
    // The flames' root along the nose joins the tongues.
    const float root = std::min({nose - at.x, at.x - (nose - 0.22f), 0.15f - std::abs(at.y - 0.33f)});
    inside = std::max(inside, root);
    return Grey(0.72f + 0.28f * std::clamp(inside / 0.03f, 0.0f, 1.0f), Cover(inside));
}

// A white roundel on the doors with a dark 8 in it (an 8 reads the same on both flanks, where the picture
// runs the other way).
glm::vec4 RacingNumber(glm::vec2 at) {
    const glm::vec2 centre(kLength * 0.5f, 0.33f);
    const float disc = 0.17f - glm::length(at - centre);
    const glm::vec2 offset(0.0f, 0.056f);
    const float ring = std::max(0.014f - std::abs(glm::length(at - centre - offset) - 0.042f),
                                0.014f - std::abs(glm::length(at - centre + offset) - 0.048f));
    return Grey(1.0f - 0.92f * Cover(ring), Cover(disc));
}

// A chequered band along the sills.
glm::vec4 Checker(glm::vec2 at) {
    constexpr float kSquare = 0.07f;
    const float ends = std::min(at.x - 0.15f, kLength - 0.15f - at.x);
    const float band = std::min(at.y - 0.16f, 0.30f - at.y);
    const int cell =
        static_cast<int>(std::floor(at.x / kSquare)) + static_cast<int>(std::floor((at.y - 0.16f) / kSquare));
    return Grey(cell % 2 == 0 ? 1.0f : 0.08f, Cover(std::min(ends, band)));
}

struct Design {
    const char* texture;
    Pattern pattern;
    // The icon shows a square of the flank: its centre and half its side, in heights.
    glm::vec2 iconCentre;
    float iconHalf;
};

const Design kDesigns[] = {
    {"Decals/stripes", Stripes, {kLength * 0.5f, 0.31f}, 0.2f},
    {"Decals/flames", Flames, {kLength - 0.75f, 0.33f}, 0.65f},
    {"Decals/racing_number", RacingNumber, {kLength * 0.5f, 0.33f}, 0.21f},
    {"Decals/checker", Checker, {kLength * 0.5f, 0.23f}, 0.2f},
};

void Put(engine::Texture& image, int column, int row, const glm::vec4& colour) {
    const glm::vec4 clamped = glm::clamp(colour, 0.0f, 1.0f);
    for (int c = 0; c < 4; ++c)
        image.pixels[static_cast<std::size_t>((row * image.width + column) * 4 + c)] =
            static_cast<std::uint8_t>(std::lround(clamped[c] * 255.0f));
}

std::shared_ptr<engine::Texture> NewImage(const std::string& name, int width, int height) {
    auto image = std::make_shared<engine::Texture>();
    image->name = name;
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

// The whole flank, rows from the top as images are stored.
std::shared_ptr<engine::Texture> DrawTexture(const std::string& name, Pattern pattern) {
    auto image = NewImage(name, kWidth, kHeight);
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            const glm::vec2 at((static_cast<float>(column) + 0.5f) / kWidth * kLength,
                               1.0f - (static_cast<float>(row) + 0.5f) / kHeight);
            Put(*image, column, row, pattern(at));
        }
    return image;
}

// The decal over a piece of grey body, so that a white decal shows on any background.
std::shared_ptr<engine::Texture> DrawIcon(const std::string& name, const Design& design) {
    auto image = NewImage(name, kIconSize, kIconSize);
    const glm::vec4 body(0.34f, 0.36f, 0.42f, 1.0f);
    for (int row = 0; row < kIconSize; ++row)
        for (int column = 0; column < kIconSize; ++column) {
            const glm::vec2 square((static_cast<float>(column) + 0.5f) / kIconSize * 2.0f - 1.0f,
                                   1.0f - (static_cast<float>(row) + 0.5f) / kIconSize * 2.0f);
            const glm::vec4 decal = design.pattern(design.iconCentre + square * design.iconHalf);
            Put(*image, column, row, glm::vec4(glm::mix(glm::vec3(body), glm::vec3(decal), decal.a), 1.0f));
        }
    return image;
}

}  // namespace

void RegisterDecalImages() {
    for (const Decal& decal : CarCatalogue::Decals()) {
        const auto design = std::find_if(std::begin(kDesigns), std::end(kDesigns),
                                         [&](const Design& d) { return decal.DecalTexture == d.texture; });
        if (design == std::end(kDesigns)) {
            engine::Log::Warning("decals: no picture for " + decal.DecalTexture + "; the cars show none");
            continue;
        }
        engine::Images::Register(decal.DecalTexture, DrawTexture(decal.DecalTexture, design->pattern));
        engine::Images::Register(decal.DecalIcon, DrawIcon(decal.DecalIcon, *design));
    }
}

}  // namespace content
