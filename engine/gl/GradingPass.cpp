/*
 * Redraws the picture through a colour look-up. Begin reads ColorGrading and, when there is
 * something to grade, binds an off-screen framebuffer for the scene to be drawn into; End then
 * draws that colour texture to framebuffer 0 with the shader. End belongs only after a Begin that
 * returned true, since it uses the size, slice count and blend stored there.
 */
#include "engine/gl/GradingPass.h"

#include <algorithm>

#include "engine/gl/ColorGrading.h"

namespace engine::gl {

namespace {

// Needs no vertex buffer: ids 0, 1 and 2 give p (0,0), (2,0) and (0,2), so positions (-1,-1),
// (3,-1) and (-1,3), a triangle that covers the screen.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture filter blends red and green; blue is mixed by hand between two slices. With 16
// slices, blue 0.5 gives b = 7.5, half of slice 7 and half of slice 8. The added 0.5 aims at texel
// centres, so red 1 reads at 15.5 texels and does not run into the next slice.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uLookup;
uniform float uSlices;
uniform float uBlend;
out vec4 fragColor;
vec3 Look(vec3 c) {
    float n = uSlices;
    float b = clamp(c.b, 0.0, 1.0) * (n - 1.0);
    float s0 = floor(b);
    float s1 = min(s0 + 1.0, n - 1.0);
    float x = (clamp(c.r, 0.0, 1.0) * (n - 1.0) + 0.5) / (n * n);
    // The strip's rows are stored from the top; green grows upward.
    float y = 1.0 - (clamp(c.g, 0.0, 1.0) * (n - 1.0) + 0.5) / n;
    vec3 a = texture(uLookup, vec2(x + s0 / n, y)).rgb;
    vec3 d = texture(uLookup, vec2(x + s1 / n, y)).rgb;
    return mix(a, d, b - s0);
}
void main() {
    vec4 scene = texture(uScene, vUv);
    fragColor = vec4(mix(scene.rgb, Look(scene.rgb), uBlend), 1.0);
}
)";

}  // namespace

GradingPass::GradingPass() : program_(kVertex, kFragment) {
    // Stays without attributes, but a core profile draws only with a vertex array bound.
    glGenVertexArrays(1, &vao_);
    if (!program_.Ok()) return;
    program_.Use();
    program_.Set("uScene", 0);
    program_.Set("uLookup", 1);
}

GradingPass::~GradingPass() {
    glDeleteVertexArrays(1, &vao_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (lookup_) glDeleteTextures(1, &lookup_);
}

int GradingPass::Slices(const Texture& lookup) {
    const int n = lookup.height;
    // A 256 x 16 strip passes with 16 slices; 64 x 64 does not, as its width would have to be
    // 4096. The 0 makes Begin return false.
    if (n < 2 || lookup.width != n * n) return 0;
    if (lookup.pixels.size() < static_cast<std::size_t>(lookup.width) * static_cast<std::size_t>(n) * 4)
        return 0;
    return n;
}

void GradingPass::UploadLookup(const Texture& lookup) {
    if (!lookup_) glGenTextures(1, &lookup_);
    glBindTexture(GL_TEXTURE_2D, lookup_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, lookup.width, lookup.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 lookup.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool GradingPass::Begin(int width, int height) {
    blend_ = std::clamp(ColorGrading::blend, 0.0f, 1.0f);
    const std::shared_ptr<const Texture> lookup = ColorGrading::lookup;
    slices_ = lookup ? Slices(*lookup) : 0;
    if (!Ok() || slices_ == 0 || blend_ <= 0.0f || width <= 0 || height <= 0) return false;
    // The address alone could belong to a new texture placed where a freed one was; the locked
    // owner tells them apart.
    if (uploaded_ != lookup.get() || uploadedOwner_.lock() != lookup) {
        UploadLookup(*lookup);
        uploaded_ = lookup.get();
        uploadedOwner_ = lookup;
    }
    if (!framebuffer_ || width != width_ || height != height_) {
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenTextures(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        width_ = width;
        height_ = height;
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // End draws the picture back at its own size, one texel per pixel, so no filtering is
        // needed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void GradingPass::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // State left by the scene could hide, clip or mix the triangle. It is switched off here and
    // stays off for whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uSlices", static_cast<float>(slices_));
    program_.Set("uBlend", blend_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lookup_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::gl
