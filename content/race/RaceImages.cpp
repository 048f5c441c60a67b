#include "content/race/RaceImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Images.h"

namespace content {

namespace {

constexpr int kSize = 64;

// A square image from a shape: `paint` gives the colour at a point of -1..1 (y up) and how far inside the
// shape it lies (negative outside, in the same units), which smooths the edge over about one texel.
using Shape = std::function<glm::vec4(glm::vec2 point)>;

std::shared_ptr<engine::Texture> Draw(const char* name, const Shape& paint) {
    auto image = std::make_shared<engine::Texture>();
    image->name = name;
    image->width = kSize;
    image->height = kSize;
    image->pixels.resize(kSize * kSize * 4);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const glm::vec2 point((static_cast<float>(column) + 0.5f) / kSize * 2.0f - 1.0f,
                                  1.0f - (static_cast<float>(row) + 0.5f) / kSize * 2.0f);
            const glm::vec4 colour = glm::clamp(paint(point), 0.0f, 1.0f);
            for (int c = 0; c < 4; ++c)
                image->pixels[static_cast<std::size_t>((row * kSize + column) * 4 + c)] =
                    static_cast<std::uint8_t>(std::lround(colour[c] * 255.0f));
        }
    return image;
}

float Edge(float inside) {
    return std::clamp(inside * kSize * 0.5f + 0.5f, 0.0f, 1.0f);
}

// A round clock face with a dark rim and two hands.
Shape Clock(glm::vec3 face) {
    return [face](glm::vec2 p) {
        const float r = glm::length(p);
        const glm::vec3 rim(0.08f, 0.1f, 0.12f);
        // The hands: to twelve and to three, as bars from the middle.
        const bool hand = (std::abs(p.x) < 0.08f && p.y > -0.05f && p.y < 0.6f) ||
                          (std::abs(p.y) < 0.08f && p.x > -0.05f && p.x < 0.45f);
        glm::vec3 colour = r > 0.78f ? rim : (hand ? glm::vec3(1.0f) : face);
        if (r > 0.78f && r < 0.84f) colour = glm::mix(rim, face, 0.3f);
        return glm::vec4(colour, Edge(0.95f - r));
    };
}

// A heart: two circles over a point, with a light rim so it reads on the night as its red does on a sky.
glm::vec4 Heart(glm::vec2 p) {
    p.y += 0.12f;
    const float left = 0.5f - glm::length(p - glm::vec2(-0.4f, 0.22f));
    const float right = 0.5f - glm::length(p - glm::vec2(0.4f, 0.22f));
    // The point: inside both lines running down from the circles to the tip at (0, -0.85).
    const glm::vec2 n1 = glm::normalize(glm::vec2(-1.07f, -0.75f));
    const glm::vec2 n2 = glm::normalize(glm::vec2(1.07f, -0.75f));
    const glm::vec2 tip(0.0f, -0.85f);
    const float below = std::min(-glm::dot(p - tip, n1), -glm::dot(p - tip, n2));
    const float wedge = p.y < 0.3f ? std::min(below, 0.3f - p.y) : -1.0f;
    const float inside = std::max({left, right, wedge});
    const glm::vec3 red(0.95f, 0.16f, 0.24f);
    const glm::vec3 rim(1.0f, 0.93f, 0.93f);
    const glm::vec3 shine(1.0f, 0.72f, 0.76f);
    glm::vec3 colour = inside < 0.09f ? rim : red;
    if (glm::length(p - glm::vec2(-0.42f, 0.35f)) < 0.16f) colour = shine;
    return glm::vec4(colour, Edge(inside));
}

}  // namespace

void RegisterRaceImages() {
    engine::Images::Register("UI/clock_green", Draw("UI/clock_green", Clock({0.2f, 0.75f, 0.3f})));
    engine::Images::Register("UI/clock_red", Draw("UI/clock_red", Clock({0.85f, 0.15f, 0.12f})));
    engine::Images::Register(kHeartImage, Draw(kHeartImage, Heart));
}

}  // namespace content
