/*
 * Rain is drawn as lines and snow as points, from two vertex buffers filled once in the
 * constructor. The vertex shader works out where each particle is from its seed, the time and the
 * fall velocity. One program serves both passes, with uSnow choosing the branch, and Draw takes a
 * leading part of a buffer to match the intensity.
 */
#include "engine/gl/WeatherParticles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::gl {

namespace {

// aNormal holds no normal: x is the streak end (0 or 1) and y a random number that sets the speed
// to 0.8 to 1.2 of uVelocity. The mod folds the offset from uCenter into half a box each way: in a
// 44 m box, 30 m becomes mod(52, 44) - 22 = -14 m. The streak offset comes after the fold so both
// ends of a line wrap together; otherwise a line could stretch across the box.
constexpr const char* kVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
uniform mat4 uViewProjection;
uniform vec3 uCenter;
uniform vec3 uBox;
uniform float uTime;
uniform vec3 uVelocity;
uniform float uStreakSeconds;
uniform int uSnow;
uniform float uPointScale;
out float vAlpha;
void main() {
    float speed = 0.8 + 0.4 * aNormal.y;
    vec3 p = aPosition * uBox + uVelocity * (uTime * speed);
    if (uSnow != 0)
        p.xz += vec2(sin(uTime * 1.3 + aNormal.y * 40.0), cos(uTime * 1.1 + aNormal.y * 30.0)) * 0.7;
    vec3 rel = mod(p - uCenter + uBox * 0.5, uBox) - uBox * 0.5;
    vec3 world = uCenter + rel - uVelocity * (speed * uStreakSeconds * aNormal.x);
    gl_Position = uViewProjection * vec4(world, 1.0);
    gl_PointSize = uSnow != 0 ? clamp(uPointScale / max(gl_Position.w, 0.1), 1.5, 9.0) : 1.0;
    // Thin out toward the sides and top of the box so its edges never show.
    vec3 edge = abs(rel) / (uBox * 0.5);
    vAlpha = 1.0 - smoothstep(0.7, 1.0, max(max(edge.x, edge.z), edge.y));
}
)";

constexpr const char* kFragment = R"(#version 330 core
in float vAlpha;
uniform int uSnow;
out vec4 fragColor;
void main() {
    if (uSnow != 0) {
        vec2 d = gl_PointCoord - vec2(0.5);
        float r = dot(d, d) * 4.0;
        if (r > 1.0) discard;
        fragColor = vec4(0.96, 0.97, 1.0, vAlpha * (1.0 - r * r) * 0.9);
    } else {
        fragColor = vec4(0.72, 0.78, 0.88, vAlpha * 0.45);
    }
}
)";

// Air box around the camera, in metres, and how fast rain and snow fall (m/s).
const glm::vec3 kBox(44.0f, 26.0f, 44.0f);
const glm::vec3 kRainVelocity(1.2f, -16.0f, 0.6f);
const glm::vec3 kSnowVelocity(0.4f, -1.6f, 0.2f);

// Steps the state and turns its top 24 bits into a number from 0 up to, but not including, 1. A
// float holds 24 bits exactly, so nothing rounds up to 1.
float Hash(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

}  // namespace

WeatherParticles::WeatherParticles() : program_(kVertex, kFragment) {
    std::uint32_t state = 0x2545F491u;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < MaxDrops; ++i) {
        const glm::vec3 seed(Hash(state), Hash(state), Hash(state));
        const float random = Hash(state);
        // Both ends share the seed and the random number and differ only in `end`, so each pair of
        // indices makes one streak.
        for (float end : {0.0f, 1.0f}) {
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back({seed, {end, random, 0.0f}, {0.0f, 0.0f}, glm::vec4(1.0f)});
        }
    }
    drops_ = std::make_unique<GpuMesh>();
    drops_->Upload(vertices, indices);
    vertices.clear();
    indices.clear();
    for (int i = 0; i < MaxFlakes; ++i) {
        const glm::vec3 seed(Hash(state), Hash(state), Hash(state));
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.push_back({seed, {0.0f, Hash(state), 0.0f}, {0.0f, 0.0f}, glm::vec4(1.0f)});
    }
    flakes_ = std::make_unique<GpuMesh>();
    flakes_->Upload(vertices, indices);
}

void WeatherParticles::Draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                            const glm::vec3& cameraForward, float seconds, float rain, float snow,
                            float viewportHeight) {
    if (!Ok() || (rain <= 0.0f && snow <= 0.0f)) return;
    program_.Use();
    program_.Set("uViewProjection", viewProjection);
    // Most of the box ahead of the camera, where the player looks.
    glm::vec3 ahead(cameraForward.x, 0.0f, cameraForward.z);
    // Looking straight up or down leaves no length, and normalising that would give NaN; the box
    // then stays centred on the camera.
    if (glm::length(ahead) > 0.0f) ahead = glm::normalize(ahead);
    program_.Set("uCenter", cameraPosition + ahead * (kBox.z * 0.3f));
    program_.Set("uBox", kBox);
    // Time wrapped so that float precision holds over a long session.
    program_.Set("uTime", static_cast<float>(std::fmod(seconds, 3600.0)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (rain > 0.0f) {
        program_.Set("uSnow", 0);
        program_.Set("uVelocity", kRainVelocity);
        program_.Set("uStreakSeconds", 0.04f);
        // Whole drops are counted before doubling, so the vertex count stays even: 0.5 gives 4500
        // drops and 9000 vertices.
        const auto count = static_cast<GLsizei>(std::clamp(rain, 0.0f, 1.0f) * MaxDrops) * 2;
        drops_->Draw(GL_LINES, count);
    }
    if (snow > 0.0f) {
        // Without this, GL ignores the gl_PointSize the shader writes.
        glEnable(GL_PROGRAM_POINT_SIZE);
        program_.Set("uSnow", 1);
        program_.Set("uVelocity", kSnowVelocity);
        program_.Set("uStreakSeconds", 0.0f);
        // A viewport 1000 pixels high gives 12, so a flake at depth 4 is 3 pixels wide; the shader
        // keeps sizes within 1.5 to 9.
        program_.Set("uPointScale", viewportHeight * 0.012f);
        const auto count = static_cast<GLsizei>(std::clamp(snow, 0.0f, 1.0f) * MaxFlakes);
        flakes_->Draw(GL_POINTS, count);
        glDisable(GL_PROGRAM_POINT_SIZE);
    }
    // Depth clears obey this mask too, so leaving it off would stop a later clear from working.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
