/*
 * Draws a frame: the world through its cameras, then the canvases on top. Draw first has Prepare
 * fill a Pass for each camera, where Collect turns visible renderers and graphics into Items,
 * which are sorted, and small opaque ones are merged into batches. After that the picture is
 * cleared and DrawPass sends batches, large opaque items, sky, blended items and weather, in that
 * order. Items hold pointers to cached meshes, so preparing and drawing belong to the same frame.
 * Passes and their batches are reused from frame to frame.
 */
#include "engine/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/gl/Lighting.h"
#include "engine/gl/Weather.h"
#include "engine/gl/WorldBend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace engine::gl {

namespace {

// Sprites show this many image pixels per world unit.
constexpr float kSpritePixelsPerUnit = 100.0f;
// A thing spanning fewer pixels than this is not drawn; on the low quality levels, fewer than the second.
constexpr float kSmallestPixels = 1.0f;
constexpr float kSmallestPixelsLow = 3.0f;
// Quality levels below this draw paint highlights per vertex and leave out more of what is far away.
constexpr int kLowQualityBelow = 2;
// With no cut set, nothing is cut.
constexpr glm::vec2 kNoFill(-1e30f, 1e30f);

// The corners run clockwise as seen from the negative z side, where the normal points, matching
// the GL_CW front face set in Draw. The picture spans 0..1 whatever the quad's size, with v = 0 at
// the lower edge.
void UploadQuad(GpuMesh& mesh, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    const std::vector<Vertex> vertices = {
        {{lo.x, lo.y, 0.0f}, n, {0.0f, 0.0f}, glm::vec4(1.0f)},
        {{lo.x, hi.y, 0.0f}, n, {0.0f, 1.0f}, glm::vec4(1.0f)},
        {{hi.x, hi.y, 0.0f}, n, {1.0f, 1.0f}, glm::vec4(1.0f)},
        {{hi.x, lo.y, 0.0f}, n, {1.0f, 0.0f}, glm::vec4(1.0f)},
    };
    mesh.Upload(vertices, {0, 1, 2, 0, 2, 3});
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// "_Color" wins over "_TintColor"; white, the fallback, leaves the texture's colours as they are
// when multiplied.
Color MaterialColor(const Material& material) {
    if (material.HasProperty("_Color")) return material.GetColor("_Color");
    if (material.HasProperty("_TintColor")) return material.GetColor("_TintColor");
    return Color(1.0f);
}

// An alpha of 254 / 255 = 0.996 already counts as see-through, while rounding just below 1 does
// not.
bool IsBlended(const Material& material) {
    return material.RenderQueue() >= Material::TransparentQueue || MaterialColor(material).a < 0.999f;
}

// How far the bend moves a point s hundred metres ahead, per unit of bend (the shader's curve).
float BendCurve(float s) {
    // Starts as a square and levels off towards 9: s = 1 gives 0.9, s = 3 gives 4.5. Visible
    // relies on it to match the shader, or things would be culled where the bend still shows them.
    return s * s / (1.0f + s * s / 9.0f);
}

}  // namespace

// One camera's view for one frame, worked out in Prepare and then read by culling, by LookOf and
// by SetView. Prepare resets it first, so values for bend or night do not linger from the last
// frame.
struct SceneRenderer::Frame {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    bool perspective = true;
    // The view's six planes (inside: dot(plane, point) >= 0), normalised.
    std::array<glm::vec4, 6> planes{};
    // Pixels per unit of size one unit ahead (perspective): a sphere of radius r at depth d spans about
    // r / d x this many pixels.
    float pixelsAtUnit = 0.0f;
    bool bend = false;
    glm::vec3 bendOrigin{0.0f};
    glm::vec3 bendForward{0.0f, 0.0f, 1.0f};
    // The sum of both bend components' sizes, never less than the length of the bend itself: (3,
    // -4) gives 7 where the length is 5. Zero when the bend is off.
    float bendSize = 0.0f;
    // The night's headlights: a cone of half angle acos(lampCos) reaching lampRange metres.
    bool night = false;
    glm::vec3 lampPosition{0.0f};
    glm::vec3 lampDirection{0.0f, 0.0f, 1.0f};
    float lampCos = 1.0f;
    float lampRange = 1.0f;
};

// What a material asks of the shader, read once per drawn item.
struct SceneRenderer::Look {
    Color color{1.0f};
    GLuint texture = 0;
    // Scale in xy and offset in zw, applied as uv * xy + zw.
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
    GLuint decal = 0;
    Color decalColor{1.0f};
    // Lower bound in x, upper bound in y. Equality with kNoFill is what marks a surface as uncut.
    glm::vec2 fill = kNoFill;
    glm::vec3 specular{0.0f};
    glm::vec3 emission{0.0f};
    bool lit = false;
    // Lit with a highlight, from the material or the mesh's own vertices: per pixel (shiny) or, for a
    // vertex-lit material, per vertex (sheen).
    bool shiny = false;
    bool sheen = false;
    // Lit and within the headlights' reach: they are worked out for its pixels.
    bool lamp = false;
};

// One mesh drawn with one look; a renderer with three materials makes three of these. The mesh
// belongs to a cache or to the renderer's own quads, not to the item.
struct SceneRenderer::Item {
    enum class Kind { Mesh, Text, Sprite };
    Kind kind = Kind::Mesh;
    const GpuMesh* mesh = nullptr;
    // Set for mesh renderers alone. Merging needs its vertices on the CPU side, so an item without
    // it cannot be merged.
    const MeshCache::Uploaded* source = nullptr;
    Look look;
    glm::mat4 model{1.0f};
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Distance along the camera's view, larger for farther things: opaque items sort by it
    // ascending, blended ones descending.
    float depth = 0.0f;
    std::uint64_t sequence = 0;
};

// What one camera draws in a frame, filled by Prepare and read by DrawPass. The list of lone items
// points into the opaque list, so that list must not be sorted or grown once the pointers are
// taken.
struct SceneRenderer::Pass {
    const Camera* camera = nullptr;
    bool weather = false;
    GLint x = 0;
    GLint y = 0;
    GLsizei w = 0;
    GLsizei h = 0;
    Frame frame;
    std::vector<Item> opaque;
    std::vector<Item> blended;
    std::vector<Item> sky;
    // The opaque items too big to merge, drawn on their own.
    std::vector<const Item*> alone;
    // Kept from frame to frame for their GPU buffers.
    std::vector<Batch> batches;
};

// Failures of the three shader sets are gathered in one text rather than stopping at the first.
// The centred quad serves sprites, which scale about their middle; the corner quad serves canvas
// images, which are placed by their lower corner.
SceneRenderer::SceneRenderer() : layout_(faces_), atlas_(faces_), texts_(layout_, atlas_) {
    if (!shaders_.Ok()) error_ = "surface shader: " + shaders_.Error();
    if (!weather_.Ok()) error_ += "weather shader: " + weather_.Error();
    if (!grading_.Ok()) error_ += "grading shader: " + grading_.Error();
    UploadQuad(centredQuad_, glm::vec2(-0.5f), glm::vec2(0.5f));
    UploadQuad(cornerQuad_, glm::vec2(0.0f), glm::vec2(1.0f));
    FontRegistry::SetMeasure([this](std::string_view font, std::string_view text, float size, float wrap) {
        return layout_.Measure(font, text, size, wrap);
    });
}

SceneRenderer::~SceneRenderer() {
    // The registered function captures this renderer, so it must be taken back before the renderer
    // goes, or the next text measured would use a dead object.
    FontRegistry::SetMeasure({});
}

// Calls beforeDrawing once on either path, even when a shader failed or the window has no area, so
// the caller can count on it. Otherwise it comes after the preparation and before the first clear.
void SceneRenderer::Draw(int width, int height, double seconds, const std::function<void()>& beforeDrawing) {
    ++frame_;
    // The caches are pruned before anything is fetched from them, because the items made below
    // keep pointers to cached meshes until they are drawn.
    meshes_.Prune(frame_);
    textures_.Prune(frame_);
    texts_.Prune(frame_);
    counts_ = {};
    if (!Ok() || width <= 0 || height <= 0) {
        if (beforeDrawing) beforeDrawing();
        return;
    }
    lowQuality_ = Application::QualityLevel() < kLowQualityBelow;

    PrepareTexts();
    const std::vector<Camera*> cameras = Camera::InDrawOrder();
    // The weather falls in front of the camera the race is seen through.
    const Camera* weatherCamera = Camera::Main();
    // An orthographic main camera cannot show weather, so the first perspective camera in draw
    // order takes its place. With none, the pointer stays null, matches no camera, and no weather
    // is drawn.
    if (!weatherCamera || weatherCamera->Orthographic()) {
        weatherCamera = nullptr;
        for (const Camera* camera : cameras)
            if (!camera->Orthographic()) {
                weatherCamera = camera;
                break;
            }
    }
    // What every camera shows is worked out before the picture is touched: the last picture may still be on
    // its way to the screen while the software renderer fills it in.
    while (passes_.size() < cameras.size())
        passes_.push_back(std::make_unique<Pass>());
    // Pass i serves the i-th camera. The pool grows but never shrinks, so a pass beyond the
    // current camera count simply waits, and its old contents are not drawn.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        Prepare(*cameras[i], cameras[i] == weatherCamera, *passes_[i]);
    if (beforeDrawing) beforeDrawing();

    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass: a mesh with several materials is drawn again at exactly the same
    // depth, and GL_LESS would reject the later layers.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Alpha has its own factors so that blending does not eat into the picture's coverage: 0.5
    // drawn over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // When grading cannot begin, the world goes straight to the default framebuffer and End is
    // skipped. The canvases are drawn after End, which leaves the interface's colours ungraded.
    const bool graded = grading_.Begin(width, height);
    if (!graded) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor rectangle, so one left on would clear just part of the picture.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (std::size_t i = 0; i < cameras.size(); ++i)
        DrawPass(*passes_[i], seconds);
    glDisable(GL_SCISSOR_TEST);
    if (graded) grading_.End();
    DrawCanvases(width, height);
    glBindVertexArray(0);
    // The rasteriser starts on the picture now, while the game goes on with its next frame.
    glFlush();
}

// Fetches each visible world text for the sake of its glyphs and ignores the result; Collect
// fetches it again. Canvas texts are not visited here, so DrawCanvasElement flushes the atlas
// itself.
void SceneRenderer::PrepareTexts() {
    // New glyphs go into the atlas before anything is drawn: writing to a texture that queued draws still
    // read makes the software renderer finish them first.
    for (const Graphic* graphic : Graphic::WorldInDrawOrder())
        if (const auto* text = dynamic_cast<const TextMesh*>(graphic); text && graphic->color.a > 0.0f)
            texts_.Get(*text);
    atlas_.Flush();
}

// Fills the pass with what this camera shows, touching GPU buffers but not the picture. The lists
// are emptied before the size test, so a camera without area leaves nothing behind from an earlier
// frame.
void SceneRenderer::Prepare(const Camera& camera, bool weather, Pass& pass) {
    pass.camera = &camera;
    pass.weather = weather;
    const Rect pixels = camera.PixelRect();
    pass.x = static_cast<GLint>(std::lround(pixels.x));
    pass.y = static_cast<GLint>(std::lround(pixels.y));
    pass.w = static_cast<GLsizei>(std::lround(pixels.width));
    pass.h = static_cast<GLsizei>(std::lround(pixels.height));
    pass.opaque.clear();
    pass.blended.clear();
    pass.sky.clear();
    pass.alone.clear();
    // The batches themselves stay, with their memory and GPU buffers. One that receives no item
    // this frame keeps empty indices, by which it is skipped when filling and drawing.
    for (Batch& batch : pass.batches) {
        batch.vertices.clear();
        batch.indices.clear();
    }
    if (pass.w <= 0 || pass.h <= 0) return;

    Frame& frame = pass.frame;
    frame = {};
    frame.view = camera.WorldToCameraMatrix();
    frame.viewProjection = camera.ProjectionMatrix() * frame.view;
    frame.cameraPosition = camera.GetTransform().Position();
    frame.cameraForward = camera.GetTransform().Forward();
    frame.perspective = !camera.Orthographic();
    // Half the height over the tangent of half the view angle: 1080 pixels at 60 degrees give 540
    // / 0.577 = 935.
    if (frame.perspective)
        frame.pixelsAtUnit =
            static_cast<float>(pass.h) * 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    // GLM stores columns, so the transpose makes m[i] the matrix's rows. A point is inside when -w
    // <= x, y, z <= w, which gives the last row plus or minus each other row. Dividing by the
    // normal's length turns the dot product into a distance in world units, as Visible compares it
    // with a radius.
    const glm::mat4 m = glm::transpose(frame.viewProjection);
    frame.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : frame.planes)
        plane /= glm::length(glm::vec3(plane));

    frame.bend = frame.perspective && WorldBend::enabled;
    const Object* pivot = WorldBend::pivot.Get();
    // Without a pivot object the bend starts at the camera.
    const Transform& origin = pivot ? pivot->GetTransform() : camera.GetTransform();
    glm::vec3 forward = origin.Forward();
    forward.y = 0.0f;
    // Looking straight up or down leaves no level direction, and normalising a zero vector would
    // give NaN, so the world's z axis stands in.
    frame.bendForward = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    frame.bendOrigin = origin.Position();
    frame.bendSize = frame.bend ? std::abs(WorldBend::bend.x) + std::abs(WorldBend::bend.y) : 0.0f;
    frame.night = Lighting::night && frame.perspective;
    // Without a headlights object the light comes from the camera and follows its gaze.
    if (frame.night) {
        frame.lampPosition = frame.cameraPosition;
        frame.lampDirection = frame.cameraForward;
        if (const Object* lamp = Lighting::headlights.Get()) {
            frame.lampPosition = lamp->GetTransform().Position();
            frame.lampDirection = lamp->GetTransform().Forward();
        }
        frame.lampCos = std::cos(glm::radians(Lighting::headlightHalfAngleDegrees));
        frame.lampRange = std::max(Lighting::headlightRangeMetres, 1.0f);
    }
    std::vector<Item>& opaque = pass.opaque;
    std::vector<Item>& blended = pass.blended;
    Collect(camera, frame, opaque, blended, pass.sky);
    // Near first, so hidden surfaces fail the depth test before they are shaded.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // Each blended item mixes with what is already there, so within one layer and order the
    // farthest goes first. The sort is stable, which keeps the materials of a single mesh in their
    // order when the keys are equal.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });

    // Merging writes colour, texture transform, highlight and emission into the vertices. A decal
    // or a cut has no place there and needs its own uniforms, so such items are drawn alone, as
    // are meshes above the vertex limit, whose copying would cost too much each frame.
    for (const Item& item : opaque) {
        const bool mergeable = item.source && item.look.decal == 0 && item.look.fill == kNoFill &&
                               item.source->vertices.size() <= MergeVertexLimit;
        if (mergeable)
            Merge(item, pass.batches);
        else
            pass.alone.push_back(&item);
    }
    // The merged draws' buffers are filled now too: no picture reads them.
    for (Batch& batch : pass.batches)
        if (!batch.indices.empty()) batch.meshes->Fill(batch.vertices, batch.indices);
}

// Draws what Prepare left in the pass, so Prepare must have run for it this frame. Repeats its
// size test, because a pass without area has no valid frame data.
void SceneRenderer::DrawPass(Pass& pass, double seconds) {
    if (pass.w <= 0 || pass.h <= 0) return;
    const Camera& camera = *pass.camera;
    const Frame& frame = pass.frame;
    ++counts_.cameras;
    glViewport(pass.x, pass.y, pass.w, pass.h);
    // The viewport does not limit glClear but the scissor does: without it, a camera covering part
    // of the window would wipe what the others drew.
    glScissor(pass.x, pass.y, pass.w, pass.h);
    glEnable(GL_SCISSOR_TEST);
    const Color background = camera.BackgroundColor();
    switch (camera.Clear()) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of earlier cameras and forgets their depth, so this camera's things
        // lie on top of them.
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    SetView(camera, frame);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The merged draws hold the small things in front (cars, props); the big ones behind them come after.
    // In the world each goes to the rasteriser at once, which then works while the next is sent.
    DrawBatches(pass.batches, frame.perspective);
    for (const Item* item : pass.alone)
        DrawItem(*item, true);
    // The sky last among the opaque: it is drawn only where nothing stands in front of it.
    for (const Item& item : pass.sky)
        DrawItem(item, true);
    // The rest of the opaque world is rasterised while the blended things and the interface are sent.
    if (frame.perspective) glFlush();
    // Blended things are still hidden by nearer opaque ones but write no depth, so they cannot
    // hide each other.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& item : pass.blended) {
        // Texts and sprites are seen from either side (a flipped sprite turns its back).
        if (item.kind == Item::Kind::Mesh)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        DrawItem(item, false);
    }
    // Depth writes must be on again before the next camera, since glClear leaves the depth buffer
    // untouched while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    if (pass.weather && (Weather::rain > 0.0f || Weather::snow > 0.0f)) {
        weather_.Draw(frame.viewProjection, frame.cameraPosition, frame.cameraForward, seconds, Weather::rain,
                      Weather::snow, static_cast<float>(pass.h));
        // The weather used a shader of its own, so the surface shaders' binding is dropped before
        // the next pass asks for one.
        shaders_.Unbind();
        ++counts_.drawCalls;
    }
}

// Hands the shaders what stays the same for the whole camera. Fog is set for perspective views
// alone: with a far plane at 1000 it starts at 550 and is complete at 980, just before things
// would be cut off by the plane.
void SceneRenderer::SetView(const Camera& camera, const Frame& frame) {
    SurfaceShaders::View view;
    view.viewProjection = frame.viewProjection;
    view.cameraPosition = frame.cameraPosition;
    const bool night = Lighting::night;
    view.sunDirection = Lighting::sunDirection;
    // Night keeps 12 % of the sunlight and 30 % of the ambient light; the headlights add theirs on
    // top.
    view.sunColor = night ? Lighting::sunColor * 0.12f : Lighting::sunColor;
    view.ambient = night ? Lighting::ambient * 0.3f : Lighting::ambient;
    view.lampPosition = frame.lampPosition;
    view.lampDirection = frame.lampDirection;
    view.lampCos = frame.lampCos;
    view.lampRange = frame.lampRange;
    // The far distance fades into the background colour, so the bent road's end and late arrivals do not pop.
    if (frame.perspective) view.fog = glm::vec2(camera.FarClipPlane() * 0.55f, camera.FarClipPlane() * 0.98f);
    const Color background = camera.BackgroundColor();
    view.fogColor = glm::vec3(background.r, background.g, background.b);
    view.bend = frame.bend;
    view.bendAmount = WorldBend::bend;
    view.bendOrigin = frame.bendOrigin;
    view.bendForward = frame.bendForward;
    shaders_.SetView(view);
}

// Tests a bounding sphere against the headlights' cone, so that items out of reach can use a
// shader without the lamp. An object counts as a whole, even if just its edge is lit.
bool SceneRenderer::InHeadlights(const Frame& frame, const glm::vec3& centre, float radius) {
    if (!frame.night) return false;
    const glm::vec3 ray = centre - frame.lampPosition;
    const float distance = glm::length(ray);
    // With the lamp inside the sphere there is no useful angle. Returning here also keeps the
    // divisions below from zero and the arcsine's argument under 1.
    if (distance <= radius) return true;
    if (distance - radius > frame.lampRange) return false;
    // The sphere reaches into the cone when the angle to its centre, less the angle it spans, is inside.
    const float toCentre = std::acos(std::clamp(glm::dot(ray, frame.lampDirection) / distance, -1.0f, 1.0f));
    // A sphere of radius 1 at distance 10 spans asin(0.1) = 5.7 degrees; centred 35 degrees off
    // the axis it reaches in to 29.3, inside a half angle of 30. The clamp above guards acos
    // against rounding past 1, which would give NaN.
    return toCentre - std::asin(radius / distance) < std::acos(frame.lampCos);
}

// Errs on the side of drawing: near the view's corners a sphere may pass all six planes without
// being seen. The planes know nothing of the bend, so the radius is widened before they are
// tested.
bool SceneRenderer::Visible(const Frame& frame, const glm::vec3& centre, float radius) const {
    if (frame.bend && frame.bendSize > 0.0f) {
        // The bend moves far things sideways and up: widen their sphere by as much as it may move them.
        const float ahead = std::max(glm::dot(centre - frame.bendOrigin, frame.bendForward) + radius, 0.0f);
        // Dividing by a hundred gives the curve its unit: 300 metres ahead is s = 3, and with a
        // bend size of 2 the radius grows by 2 * 4.5 = 9 metres.
        radius += frame.bendSize * BendCurve(ahead * 0.01f);
    }
    for (const glm::vec4& plane : frame.planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    // Far things smaller than a pixel cost a software renderer as much as near ones and show nothing.
    if (frame.perspective) {
        const float depth = glm::dot(centre - frame.cameraPosition, frame.cameraForward);
        const float smallest = lowQuality_ ? kSmallestPixelsLow : kSmallestPixels;
        // With 935 pixels at one unit, a radius of 0.1 at depth 100 spans 0.94 and is dropped. The
        // depth test comes first so that a sphere around or behind the camera is kept and never
        // divided by zero. The radius here includes the widening for the bend.
        if (depth > radius && radius / depth * frame.pixelsAtUnit < smallest) return false;
    }
    return true;
}

// Sorts what this camera sees into the three lists, in two rounds: mesh renderers, then world
// graphics, which are always blended. Items are tested against the view before their materials are
// read, so hidden things cost little.
void SceneRenderer::Collect(const Camera& camera, const Frame& frame, std::vector<Item>& opaque,
                            std::vector<Item>& blended, std::vector<Item>& sky) {
    const LayerMask mask = camera.CullingMask();
    static const Material kDefaultMaterial;
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        const Object& object = renderer->GetObject();
        if (object.IsDestroying() || !mask.Contains(object.Layer())) continue;
        Item item;
        item.model = object.GetTransform().LocalToWorld();
        // The world's camera gets meshes cut along the way ahead, which the bend curves.
        const glm::vec3 ahead =
            frame.perspective ? glm::transpose(glm::mat3(item.model)) * frame.bendForward : glm::vec3(0.0f);
        // The transpose, a rotation's inverse, turns the way ahead into the mesh's own axes.
        // Orthographic cameras pass a zero direction, having no bend to follow.
        const MeshCache::Uploaded* source = meshes_.Get(renderer->GetMesh(), ahead);
        if (!source) continue;
        item.mesh = &source->gpu;
        item.source = source;
        const glm::vec3 centre(item.model * glm::vec4(source->centre, 1.0f));
        // The longest axis of the matrix is the largest scale, so the sphere still encloses a mesh
        // scaled unevenly: radius 0.5 under a scale of (1, 2, 1) becomes 1.
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        if (!Visible(frame, centre, source->radius * scale)) {
            ++counts_.culled;
            continue;
        }
        // Measured at the centre of the bounds rather than the object's origin, which may lie far
        // from the visible mesh.
        item.depth = (frame.view * glm::vec4(centre, 1.0f)).z;
        item.sortingLayer = renderer->SortingLayer();
        item.sortingOrder = renderer->SortingOrder();
        item.sequence = renderer->Sequence();
        const auto& materials = renderer->SharedMaterials();
        const bool lamp = InHeadlights(frame, centre, source->radius * scale);
        // A renderer without materials is still drawn, with the default one; an empty entry in the
        // list below gets the same.
        if (materials.empty()) {
            item.look = LookOf(kDefaultMaterial, frame, source->specular);
            item.look.lamp = item.look.lit && lamp;
            opaque.push_back(item);
            continue;
        }
        // Each further material draws the mesh once more, over the first.
        for (const auto& material : materials) {
            const Material& used = material ? *material : kDefaultMaterial;
            item.look = LookOf(used, frame, source->specular);
            item.look.lamp = item.look.lit && lamp;
            // Blending is asked first, so a sky material with an alpha below 0.999 is sorted among
            // the blended items.
            if (IsBlended(used))
                blended.push_back(item);
            else
                (used.RenderQueue() >= Material::SkyQueue ? sky : opaque).push_back(item);
        }
    }
    const std::vector<Graphic*> graphics = Graphic::WorldInDrawOrder();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* graphic = graphics[i];
        const Object& object = graphic->GetObject();
        if (!mask.Contains(object.Layer()) || graphic->color.a <= 0.0f) continue;
        Item item;
        item.look.color = graphic->color;
        item.sortingOrder = graphic->sortingOrder;
        // The position in draw order settles ties between graphics of equal layer, order and
        // depth.
        item.sequence = i;
        item.model = object.GetTransform().LocalToWorld();
        item.depth = (frame.view * item.model[3]).z;
        // The rectangle the graphic covers in its own space, to leave it out when the camera cannot see it.
        glm::vec2 lo(-0.5f);
        glm::vec2 hi(0.5f);
        if (const auto* text = dynamic_cast<const TextMesh*>(graphic)) {
            item.kind = Item::Kind::Text;
            const TextMeshes::Shown* shown = texts_.Get(*text);
            if (!shown) continue;
            item.mesh = shown->mesh;
            lo = shown->lo;
            hi = shown->hi;
            item.look.texture = atlas_.Texture();
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(graphic)) {
            item.kind = Item::Kind::Sprite;
            item.mesh = &centredQuad_;
            const TextureCache::Image image = textures_.Named(sprite->sprite);
            item.look.texture = image.id;
            glm::vec2 size(1.0f);
            // An image of 200 x 50 pixels becomes 2 x 0.5 units. Without a texture the sprite
            // stays a plain square of one unit in its colour.
            if (image.id) size = glm::vec2(image.width, image.height) / kSpritePixelsPerUnit;
            item.model = glm::scale(item.model, glm::vec3(sprite->flipX ? -size.x : size.x,
                                                          sprite->flipY ? -size.y : size.y, 1.0f));
        }
        // A graphic that is neither a text nor a sprite has no mesh and is left out.
        if (!item.mesh) continue;
        const glm::vec3 centre(item.model * glm::vec4((lo + hi) * 0.5f, 0.0f, 1.0f));
        // The zero in w drops the translation, leaving the half diagonal turned and scaled: its
        // length is the radius around the rectangle.
        const float radius = glm::length(glm::vec3(item.model * glm::vec4((hi - lo) * 0.5f, 0.0f, 0.0f)));
        if (!Visible(frame, centre, radius)) {
            ++counts_.culled;
            continue;
        }
        blended.push_back(item);
    }
}

// Reads a material into plain values. Lighting is decided by words in the shader's name, and an
// orthographic camera shows everything unlit. A property the material lacks keeps the Look's
// neutral default.
SceneRenderer::Look SceneRenderer::LookOf(const Material& material, const Frame& frame, bool shinyMesh) {
    Look look;
    look.color = MaterialColor(material);
    const std::string& shader = material.Shader();
    const bool unlit = Contains(shader, "Unlit") || Contains(shader, "UI") || Contains(shader, "Sprite") ||
                       Contains(shader, "GUI") || Contains(shader, "Skybox");
    look.lit = frame.perspective && !unlit;
    look.texture = textures_.Get(material.GetTexture("_MainTex"));
    const glm::vec2 scale = material.GetTextureScale("_MainTex");
    const glm::vec2 offset = material.GetTextureOffset("_MainTex");
    look.uvTransform = {scale.x, scale.y, offset.x, offset.y};
    look.decal = textures_.Get(material.GetTexture("_DecalTex"));
    if (look.decal && material.HasProperty("_DecalColor")) look.decalColor = material.GetColor("_DecalColor");
    // Either bound may be set alone; the other stays so far out that it cuts nothing.
    if (material.HasProperty("_MinX")) look.fill.x = material.GetFloat("_MinX");
    if (material.HasProperty("_Fill")) look.fill.y = material.GetFloat("_Fill");
    if (material.HasProperty("_SpecularColor")) {
        const float reflect = material.HasProperty("_ReflectMult") ? material.GetFloat("_ReflectMult") : 1.0f;
        look.specular = glm::vec3(material.GetColor("_SpecularColor")) * reflect;
    }
    if (material.HasProperty("_EmissionColor"))
        look.emission = glm::vec3(material.GetColor("_EmissionColor"));
    // A highlight needs light, plus either a specular colour on the material or shiny vertices in
    // the mesh. It then goes to exactly one of shiny and sheen; low quality forces the per-vertex
    // kind.
    const bool highlight = look.lit && (shinyMesh || look.specular != glm::vec3(0.0f));
    const bool vertexLit = lowQuality_ || Contains(shader, "VertexLit");
    look.shiny = highlight && !vertexLit;
    look.sheen = highlight && vertexLit;
    return look;
}

// Builds the set of bits by which a shader variant is chosen, so a surface pays just for what it
// uses. With coverage set, as for texts, the texture is read as glyph coverage instead of colour.
unsigned SceneRenderer::FeaturesOf(const Look& look, bool opaque, bool coverage) {
    using F = SurfaceShader::Feature;
    unsigned features = 0;
    if (look.lit) features |= F::Lit;
    if (look.shiny) features |= F::Specular;
    if (look.sheen) features |= F::Sheen;
    if (look.lamp) features |= F::Night;
    if (look.texture) features |= coverage ? F::CoverageTexture : F::ColorTexture;
    if (look.decal) features |= F::Decal;
    // Only an opaque surface with a fill needs pixels cut away; everything else keeps the early depth test.
    if (look.fill != kNoFill) features |= opaque ? F::Cuts : F::Fades;
    return features;
}

// The shader must already be in use, since glUniform writes to the current program.
void SceneRenderer::ApplyLook(const Look& look, const SurfaceShader& shader) {
    const auto& at = shader.At();
    glUniform4fv(at.color, 1, glm::value_ptr(look.color));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, look.texture);
    glUniform4fv(at.uvTransform, 1, glm::value_ptr(look.uvTransform));
    // The active unit goes back to 0 afterwards, so later texture binds do not land on the decal's
    // unit.
    if (look.decal) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, look.decal);
        glActiveTexture(GL_TEXTURE0);
        glUniform4fv(at.decalColor, 1, glm::value_ptr(look.decalColor));
    }
    glUniform2fv(at.fill, 1, glm::value_ptr(look.fill));
    glUniform4f(at.specular, look.specular.r, look.specular.g, look.specular.b, 1.0f);
    glUniform3fv(at.emission, 1, glm::value_ptr(look.emission));
}

void SceneRenderer::DrawItem(const Item& item, bool opaque) {
    const bool text = item.kind == Item::Kind::Text;
    if (text) {
        // Glyphs added since PrepareTexts must reach the texture before this text samples it.
        atlas_.Flush();
        ++counts_.texts;
    }
    const SurfaceShader* shader = shaders_.Use(FeaturesOf(item.look, opaque, text));
    if (!shader) return;
    const auto& at = shader->At();
    glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals upright under uneven scale: stretching x by 2 turns the
    // surface direction (1, -1) into (2, -1), and the normal (1, 1) must become (0.5, 1) to stay
    // at right angles to it.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    ApplyLook(item.look, *shader);
    item.mesh->Draw();
    ++counts_.drawCalls;
    counts_.triangles += item.mesh->IndexCount() / 3;
}

// For canvas elements, whose looks are unlit: no normal matrix is set, so a lit look must not come
// through here. Counting the draw is left to the caller.
void SceneRenderer::DrawFlat(const Look& look, bool coverage, const glm::mat4& model, const GpuMesh& mesh) {
    const SurfaceShader* shader = shaders_.Use(FeaturesOf(look, false, coverage));
    if (!shader) return;
    glUniformMatrix4fv(shader->At().model, 1, GL_FALSE, glm::value_ptr(model));
    ApplyLook(look, *shader);
    mesh.Draw();
}

// Appends a copy of the item's mesh, moved into world space, to the batch that shares its texture
// and lighting flags. These cannot vary within one draw call; the rest of the look goes into the
// vertices.
void SceneRenderer::Merge(const Item& item, std::vector<Batch>& batches) {
    const Look& look = item.look;
    auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
        return b.texture == look.texture && b.lit == look.lit && b.shiny == look.shiny &&
               b.sheen == look.sheen && b.lamp == look.lamp;
    });
    if (batch == batches.end()) {
        batches.push_back({look.texture,
                           look.lit,
                           look.shiny,
                           look.sheen,
                           look.lamp,
                           {},
                           {},
                           std::make_unique<GpuMeshRing>()});
        // push_back may have moved the vector's storage, so the iterator is taken afresh.
        batch = batches.end() - 1;
    }
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    // The mesh's indices count from its own first vertex: with 100 vertices already in the batch,
    // index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(batch->vertices.size());
    for (const Vertex& v : item.source->vertices) {
        Vertex out;
        out.position = glm::vec3(item.model * glm::vec4(v.position, 1.0f));
        out.normal = normalMatrix * v.normal;
        // Tiling is worked out here: u = 0.5 with scale 2 and offset 0.25 is stored as 1.25.
        out.uv = v.uv * glm::vec2(look.uvTransform) + glm::vec2(look.uvTransform.z, look.uvTransform.w);
        out.tint = v.tint * look.color;
        out.specular = v.specular + look.specular;
        out.emission = v.emission + look.emission;
        batch->vertices.push_back(out);
    }
    for (const std::uint32_t index : item.source->indices)
        batch->indices.push_back(base + index);
    ++counts_.merged;
}

// Draws the buffers Prepare filled this frame. Positions are already in world space, hence the
// identity matrices.
void SceneRenderer::DrawBatches(std::vector<Batch>& batches, bool flushEach) {
    const glm::mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    // Colour, highlight and emission stay neutral here because Merge has put them into the
    // vertices; setting them again would apply them twice.
    Look plain;
    for (Batch& batch : batches) {
        if (batch.indices.empty()) continue;
        plain.texture = batch.texture;
        plain.lit = batch.lit;
        plain.shiny = batch.shiny;
        plain.sheen = batch.sheen;
        plain.lamp = batch.lamp;
        const SurfaceShader* shader = shaders_.Use(FeaturesOf(plain, true, false));
        if (!shader) continue;
        const GpuMesh& mesh = batch.meshes->Current();
        glUniformMatrix4fv(shader->At().model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(shader->At().normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
        ApplyLook(plain, *shader);
        mesh.Draw();
        if (flushEach) glFlush();
        ++counts_.drawCalls;
        counts_.triangles += mesh.IndexCount() / 3;
    }
}

// Draws the interface in window pixels, origin at the lower left. The depth test is off, so order
// alone decides what covers what: later canvases lie over earlier ones.
void SceneRenderer::DrawCanvases(int width, int height) {
    const std::vector<Canvas*> canvases = Canvas::ActiveInDrawOrder();
    if (canvases.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glViewport(0, 0, width, height);
    SurfaceShaders::View pixels;
    pixels.viewProjection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    shaders_.SetView(pixels);
    for (const Canvas* canvas : canvases) {
        const Object& root = canvas->GetObject();
        const auto* rect = root.GetComponent<RectTransform>();
        if (!rect) continue;
        // The canvas's reference rectangle fits the screen, centred, keeping its shape.
        const Rect area = rect->LocalRect();
        if (area.width <= 0.0f || area.height <= 0.0f) continue;
        // The smaller ratio keeps the whole rectangle on screen: 800 x 600 in a 1920 x 1080 window
        // gives min(2.4, 1.8) = 1.8, so it is 1440 wide with a margin of 240 on either side.
        const float scale =
            std::min(static_cast<float>(width) / area.width, static_cast<float>(height) / area.height);
        const glm::vec2 margin((static_cast<float>(width) - area.width * scale) * 0.5f,
                               (static_cast<float>(height) - area.height * scale) * 0.5f);
        // Matrices apply from the last to the first: world to the canvas's own space, its lower
        // corner to zero, then the scale, then the margin.
        glm::mat4 toPixels = glm::translate(glm::mat4(1.0f), glm::vec3(margin, 0.0f));
        toPixels = glm::scale(toPixels, glm::vec3(scale, scale, 1.0f));
        toPixels = glm::translate(toPixels, glm::vec3(-area.x, -area.y, 0.0f));
        toPixels = toPixels * root.GetTransform().WorldToLocal();
        DrawCanvasElement(root.GetTransform(), toPixels);
    }
    glEnable(GL_DEPTH_TEST);
}

// Draws an element before its children, so children lie over their parent. An inactive element
// hides its whole subtree, while one without a RectTransform draws nothing itself but still has
// its children visited.
void SceneRenderer::DrawCanvasElement(const Transform& element, const glm::mat4& toPixels) {
    const Object& object = element.GetObject();
    if (!object.ActiveInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->OnCanvas() || !graphic->IsActiveAndEnabled() || graphic->color.a <= 0.0f || !rect)
            continue;
        const Rect local = rect->LocalRect();
        glm::mat4 model = toPixels * element.LocalToWorld();
        Look look;
        look.color = graphic->color;
        if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            const TextMeshes::Shown* shown = texts_.Get(*text, local);
            if (!shown) continue;
            // This text may have brought new glyphs, which must be in the texture before the draw.
            atlas_.Flush();
            look.texture = atlas_.Texture();
            DrawFlat(look, true, model, *shown->mesh);
            ++counts_.texts;
        } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            // Horizontal and vertical fills cut the rectangle and its picture; radial fills show whole.
            Rect shown = local;
            glm::vec4 uv(1.0f, 1.0f, 0.0f, 0.0f);
            // Images that are not of the filled type get 1, which makes the branches below leave
            // them whole. At 0.25 a width of 200 becomes 50 and u spans 0..0.25; with fill origin
            // 1 the piece moves right by 150 and u spans 0.75..1, so the picture is cut, not
            // squeezed.
            const float fill = image->type == Image::Type::Filled ? image->FillAmount() : 1.0f;
            if (image->fillMethod == Image::FillMethod::Horizontal) {
                shown.width *= fill;
                uv.x = fill;
                if (image->fillOrigin == 1) {
                    shown.x += local.width - shown.width;
                    uv.z = 1.0f - fill;
                }
            } else if (image->fillMethod == Image::FillMethod::Vertical) {
                shown.height *= fill;
                uv.y = fill;
                if (image->fillOrigin == 1) {
                    shown.y += local.height - shown.height;
                    uv.w = 1.0f - fill;
                }
            }
            if (shown.width <= 0.0f || shown.height <= 0.0f) continue;
            // The corner quad spans 0..1 from its lower corner, so moving it to the rectangle's
            // corner and then scaling by its size covers the rectangle exactly.
            model = glm::translate(model, glm::vec3(shown.x, shown.y, 0.0f));
            model = glm::scale(model, glm::vec3(shown.width, shown.height, 1.0f));
            look.texture = textures_.Named(image->sprite).id;
            look.uvTransform = uv;
            DrawFlat(look, false, model, cornerQuad_);
        }
        ++counts_.drawCalls;
    }
    for (const Transform* child : element.Children())
        DrawCanvasElement(*child, toPixels);
}

}  // namespace engine::gl
