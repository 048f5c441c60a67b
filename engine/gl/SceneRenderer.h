#pragma once
// Draws a frame of the engine's world into the current GL context: every enabled camera in depth order
// (clear, opaque meshes, then blended meshes, 3D texts and sprites back to front, then weather for the race
// camera), the colour grading, and the canvases over everything. What a camera cannot see is left out and
// small opaque meshes are merged into a few draws. Reads the engine's registries only; owns the GPU copies
// of meshes, textures and glyphs. Installs the glyph-exact text measure while it lives. The low quality
// levels work paint highlights out per vertex and leave out more of what is far away.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/FontFaces.h"
#include "engine/gl/GlyphAtlas.h"
#include "engine/gl/GpuMesh.h"
#include "engine/gl/GradingPass.h"
#include "engine/gl/MeshCache.h"
#include "engine/gl/SurfaceShaders.h"
#include "engine/gl/TextLayout.h"
#include "engine/gl/TextMeshes.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/WeatherParticles.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Material;
class Transform;
}  // namespace engine

namespace engine::gl {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False (with the reason) when a shader did not build: nothing can be drawn then.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // The whole frame at the screen's size; `seconds` drives the weather. `beforeDrawing` runs once what
    // every camera shows is worked out and before anything is drawn (the window shows its last picture then).
    void Draw(int width, int height, double seconds, const std::function<void()>& beforeDrawing = {});

    // What the last frame drew.
    struct Counts {
        int cameras = 0;
        int drawCalls = 0;
        int texts = 0;
        long triangles = 0;
        // Meshes left out (outside a camera's view, or smaller than a pixel), and meshes merged into shared
        // draws.
        int culled = 0;
        int merged = 0;
    };
    const Counts& LastCounts() const { return counts_; }

    TextLayout& Layout() { return layout_; }

    // Opaque meshes up to this many vertices that look alike (same texture, lit or not) are merged into one
    // draw per frame: a software renderer pays dearly per draw, little per vertex.
    static constexpr std::size_t MergeVertexLimit = 2048;

private:
    struct Look;
    struct Item;
    struct Frame;
    struct Batch {
        GLuint texture = 0;
        bool lit = false;
        bool shiny = false;
        bool sheen = false;
        bool lamp = false;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::unique_ptr<GpuMeshRing> meshes;
    };
    // One camera's part of the frame, worked out before anything is drawn, then drawn.
    struct Pass;
    void Prepare(const Camera& camera, bool weather, Pass& pass);
    void DrawPass(Pass& pass, double seconds);
    void PrepareTexts();
    void Collect(const Camera& camera, const Frame& frame, std::vector<Item>& opaque,
                 std::vector<Item>& blended, std::vector<Item>& sky);
    bool Visible(const Frame& frame, const glm::vec3& centre, float radius) const;
    // A sphere the night's headlights may light.
    static bool InHeadlights(const Frame& frame, const glm::vec3& centre, float radius);
    Look LookOf(const Material& material, const Frame& frame, bool shinyMesh);
    static unsigned FeaturesOf(const Look& look, bool opaque, bool coverage);
    static void ApplyLook(const Look& look, const SurfaceShader& shader);
    void SetView(const Camera& camera, const Frame& frame);
    void DrawItem(const Item& item, bool opaque);
    void DrawFlat(const Look& look, bool coverage, const glm::mat4& model, const GpuMesh& mesh);
    void Merge(const Item& item, std::vector<Batch>& batches);
    // With `flushEach`, every merged draw is handed to the rasteriser as soon as it is sent.
    void DrawBatches(std::vector<Batch>& batches, bool flushEach);
    void DrawCanvases(int width, int height);
    void DrawCanvasElement(const Transform& element, const glm::mat4& toPixels);

    SurfaceShaders shaders_;
    MeshCache meshes_;
    TextureCache textures_;
    FontFaces faces_;
    TextLayout layout_;
    GlyphAtlas atlas_;
    TextMeshes texts_;
    WeatherParticles weather_;
    GradingPass grading_;
    // A unit quad centred on the origin facing -z (sprites) and one over (0,0)..(1,1) (canvas images).
    GpuMesh centredQuad_;
    GpuMesh cornerQuad_;
    std::vector<std::unique_ptr<Pass>> passes_;
    std::string error_;
    std::uint64_t frame_ = 0;
    // The application's quality level is a low one this frame.
    bool lowQuality_ = false;
    Counts counts_;
};

}  // namespace engine::gl
