#include "engine/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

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
// With no cut set, nothing is cut.
constexpr glm::vec2 kNoFill(-1e30f, 1e30f);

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

Color MaterialColor(const Material& material) {
    if (material.HasProperty("_Color")) return material.GetColor("_Color");
    if (material.HasProperty("_TintColor")) return material.GetColor("_TintColor");
    return Color(1.0f);
}

bool IsBlended(const Material& material) {
    return material.RenderQueue() >= Material::TransparentQueue || MaterialColor(material).a < 0.999f;
}

}  // namespace

struct SceneRenderer::Frame {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    bool perspective = true;
};

struct SceneRenderer::Item {
    enum class Kind { Mesh, Text, Sprite };
    Kind kind = Kind::Mesh;
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    Color color{1.0f};
    GLuint texture = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0.0f;
    std::uint64_t sequence = 0;
};

SceneRenderer::SceneRenderer()
    : layout_(faces_), atlas_(faces_), texts_(layout_, atlas_) {
    if (!surface_.Ok()) error_ = "surface shader: " + surface_.Error();
    if (!weather_.Ok()) error_ += "weather shader: " + weather_.Error();
    if (!grading_.Ok()) error_ += "grading shader: " + grading_.Error();
    UploadQuad(centredQuad_, glm::vec2(-0.5f), glm::vec2(0.5f));
    UploadQuad(cornerQuad_, glm::vec2(0.0f), glm::vec2(1.0f));
    FontRegistry::SetMeasure([this](std::string_view font, std::string_view text, float size, float wrap) {
        return layout_.Measure(font, text, size, wrap);
    });
}

SceneRenderer::~SceneRenderer() {
    FontRegistry::SetMeasure({});
}

void SceneRenderer::Draw(int width, int height, double seconds) {
    ++frame_;
    meshes_.Prune(frame_);
    textures_.Prune(frame_);
    texts_.Prune(frame_);
    counts_ = {};
    if (!Ok() || width <= 0 || height <= 0) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const bool graded = grading_.Begin(width, height);
    if (!graded) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const std::vector<Camera*> cameras = Camera::InDrawOrder();
    // The weather falls in front of the camera the race is seen through.
    const Camera* weatherCamera = Camera::Main();
    if (!weatherCamera || weatherCamera->Orthographic()) {
        weatherCamera = nullptr;
        for (const Camera* camera : cameras)
            if (!camera->Orthographic()) {
                weatherCamera = camera;
                break;
            }
    }
    for (const Camera* camera : cameras)
        DrawCamera(*camera, camera == weatherCamera, seconds);
    glDisable(GL_SCISSOR_TEST);
    if (graded) grading_.End();
    DrawCanvases(width, height);
    glBindVertexArray(0);
}

void SceneRenderer::DrawCamera(const Camera& camera, bool weather, double seconds) {
    const Rect pixels = camera.PixelRect();
    const auto x = static_cast<GLint>(std::lround(pixels.x));
    const auto y = static_cast<GLint>(std::lround(pixels.y));
    const auto w = static_cast<GLsizei>(std::lround(pixels.width));
    const auto h = static_cast<GLsizei>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) return;
    ++counts_.cameras;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const Color background = camera.BackgroundColor();
    switch (camera.Clear()) {
    case Camera::ClearFlags::Skybox:
    case Camera::ClearFlags::SolidColor:
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Nothing:
        break;
    }

    Frame frame;
    frame.view = camera.WorldToCameraMatrix();
    frame.viewProjection = camera.ProjectionMatrix() * frame.view;
    frame.cameraPosition = camera.GetTransform().Position();
    frame.cameraForward = camera.GetTransform().Forward();
    frame.perspective = !camera.Orthographic();

    surface_.Use();
    const auto& at = surface_.At();
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(at.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    const bool night = Lighting::night;
    const glm::vec3 sunColor = night ? Lighting::sunColor * 0.12f : Lighting::sunColor;
    const glm::vec3 ambient = night ? Lighting::ambient * 0.3f : Lighting::ambient;
    glUniform3fv(at.sunDirection, 1, glm::value_ptr(Lighting::sunDirection));
    glUniform3fv(at.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(at.ambient, 1, glm::value_ptr(ambient));
    glUniform1i(at.night, night && frame.perspective ? 1 : 0);
    if (night) {
        glm::vec3 lampPosition = frame.cameraPosition;
        glm::vec3 lampDirection = frame.cameraForward;
        if (const Object* lamp = Lighting::headlights.Get()) {
            lampPosition = lamp->GetTransform().Position();
            lampDirection = lamp->GetTransform().Forward();
        }
        glUniform3fv(at.lampPosition, 1, glm::value_ptr(lampPosition));
        glUniform3fv(at.lampDirection, 1, glm::value_ptr(lampDirection));
        glUniform1f(at.lampCos, std::cos(glm::radians(Lighting::headlightHalfAngleDegrees)));
        glUniform1f(at.lampRange, std::max(Lighting::headlightRangeMetres, 1.0f));
    }
    // The far distance fades into the background colour, so the bent road's end and late arrivals do not pop.
    const glm::vec2 fog = frame.perspective
                              ? glm::vec2(camera.FarClipPlane() * 0.55f, camera.FarClipPlane() * 0.98f)
                              : glm::vec2(0.0f);
    glUniform2fv(at.fog, 1, glm::value_ptr(fog));
    glUniform3f(at.fogColor, background.r, background.g, background.b);

    const bool bend = frame.perspective && WorldBend::enabled;
    glUniform1i(at.bendOn, bend ? 1 : 0);
    if (bend) {
        const Object* pivot = WorldBend::pivot.Get();
        const Transform& origin = pivot ? pivot->GetTransform() : camera.GetTransform();
        glm::vec3 forward = origin.Forward();
        forward.y = 0.0f;
        forward = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        glUniform3fv(at.bendOrigin, 1, glm::value_ptr(origin.Position()));
        glUniform3fv(at.bendForward, 1, glm::value_ptr(forward));
        glUniform3fv(at.bendRight, 1, glm::value_ptr(right));
        glUniform2fv(at.bend, 1, glm::value_ptr(WorldBend::bend));
    }

    std::vector<Item> opaque;
    std::vector<Item> blended;
    Collect(camera, frame, opaque, blended);
    // Near first, so hidden surfaces fail the depth test before they are shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    for (const Item& item : opaque)
        DrawItem(item, frame);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& item : blended) {
        // Texts and sprites are seen from either side (a flipped sprite turns its back).
        if (item.kind == Item::Kind::Mesh)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        DrawItem(item, frame);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    if (weather && (Weather::rain > 0.0f || Weather::snow > 0.0f)) {
        weather_.Draw(frame.viewProjection, frame.cameraPosition, frame.cameraForward, seconds, Weather::rain,
                      Weather::snow, static_cast<float>(h));
        ++counts_.drawCalls;
    }
}

void SceneRenderer::Collect(const Camera& camera, const Frame& frame, std::vector<Item>& opaque,
                            std::vector<Item>& blended) {
    const LayerMask mask = camera.CullingMask();
    static const Material kDefaultMaterial;
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        const Object& object = renderer->GetObject();
        if (object.IsDestroying() || !mask.Contains(object.Layer())) continue;
        const GpuMesh* mesh = meshes_.Get(renderer->GetMesh());
        if (!mesh) continue;
        Item item;
        item.mesh = mesh;
        item.model = object.GetTransform().LocalToWorld();
        item.depth = (frame.view * item.model[3]).z;
        item.sortingLayer = renderer->SortingLayer();
        item.sortingOrder = renderer->SortingOrder();
        item.sequence = renderer->Sequence();
        const auto& materials = renderer->SharedMaterials();
        if (materials.empty()) {
            item.material = &kDefaultMaterial;
            opaque.push_back(item);
            continue;
        }
        // Each further material draws the mesh once more, over the first.
        for (const auto& material : materials) {
            item.material = material ? material.get() : &kDefaultMaterial;
            (IsBlended(*item.material) ? blended : opaque).push_back(item);
        }
    }
    const std::vector<Graphic*> graphics = Graphic::WorldInDrawOrder();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* graphic = graphics[i];
        const Object& object = graphic->GetObject();
        if (!mask.Contains(object.Layer()) || graphic->color.a <= 0.0f) continue;
        Item item;
        item.color = graphic->color;
        item.sortingOrder = graphic->sortingOrder;
        item.sequence = i;
        item.model = object.GetTransform().LocalToWorld();
        item.depth = (frame.view * item.model[3]).z;
        if (const auto* text = dynamic_cast<const TextMesh*>(graphic)) {
            item.kind = Item::Kind::Text;
            item.mesh = texts_.Get(*text);
            item.texture = atlas_.Texture();
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(graphic)) {
            item.kind = Item::Kind::Sprite;
            item.mesh = &centredQuad_;
            const TextureCache::Image image = textures_.Named(sprite->sprite);
            item.texture = image.id;
            glm::vec2 size(1.0f);
            if (image.id) size = glm::vec2(image.width, image.height) / kSpritePixelsPerUnit;
            item.model = glm::scale(item.model, glm::vec3(sprite->flipX ? -size.x : size.x,
                                                          sprite->flipY ? -size.y : size.y, 1.0f));
        }
        if (item.mesh) blended.push_back(item);
    }
}

void SceneRenderer::ApplyMaterial(const Material* material, const Frame& frame, bool unlitByName) {
    const auto& at = surface_.At();
    if (!material) {
        glUniform1i(at.lit, 0);
        glUniform1i(at.hasDecal, 0);
        glUniform2fv(at.fill, 1, glm::value_ptr(kNoFill));
        glUniform4f(at.specular, 0.0f, 0.0f, 0.0f, 0.0f);
        glUniform3f(at.emission, 0.0f, 0.0f, 0.0f);
        glUniform4f(at.uvTransform, 1.0f, 1.0f, 0.0f, 0.0f);
        return;
    }
    const Color color = MaterialColor(*material);
    glUniform4fv(at.color, 1, glm::value_ptr(color));
    const std::string& shader = material->Shader();
    const bool unlit = unlitByName || Contains(shader, "Unlit") || Contains(shader, "UI") ||
                       Contains(shader, "Sprite") || Contains(shader, "GUI") || Contains(shader, "Skybox");
    glUniform1i(at.lit, frame.perspective && !unlit ? 1 : 0);

    const GLuint texture = textures_.Get(material->GetTexture("_MainTex"));
    glUniform1i(at.textureMode, texture ? static_cast<int>(SurfaceShader::TextureMode::Color) : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const glm::vec2 scale = material->GetTextureScale("_MainTex");
    const glm::vec2 offset = material->GetTextureOffset("_MainTex");
    glUniform4f(at.uvTransform, scale.x, scale.y, offset.x, offset.y);

    const GLuint decal = textures_.Get(material->GetTexture("_DecalTex"));
    glUniform1i(at.hasDecal, decal ? 1 : 0);
    if (decal) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, decal);
        glActiveTexture(GL_TEXTURE0);
        const Color decalColor = material->HasProperty("_DecalColor") ? material->GetColor("_DecalColor") : Color(1.0f);
        glUniform4fv(at.decalColor, 1, glm::value_ptr(decalColor));
    }
    glm::vec2 fill = kNoFill;
    if (material->HasProperty("_MinX")) fill.x = material->GetFloat("_MinX");
    if (material->HasProperty("_Fill")) fill.y = material->GetFloat("_Fill");
    glUniform2fv(at.fill, 1, glm::value_ptr(fill));

    glm::vec4 specular(0.0f);
    if (material->HasProperty("_SpecularColor")) {
        const float reflect = material->HasProperty("_ReflectMult") ? material->GetFloat("_ReflectMult") : 1.0f;
        specular = glm::vec4(glm::vec3(material->GetColor("_SpecularColor")) * reflect, 1.0f);
    }
    glUniform4fv(at.specular, 1, glm::value_ptr(specular));
    const glm::vec3 emission =
        material->HasProperty("_EmissionColor") ? glm::vec3(material->GetColor("_EmissionColor")) : glm::vec3(0.0f);
    glUniform3fv(at.emission, 1, glm::value_ptr(emission));
}

void SceneRenderer::DrawItem(const Item& item, const Frame& frame) {
    const auto& at = surface_.At();
    glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    if (item.kind == Item::Kind::Mesh) {
        ApplyMaterial(item.material, frame, false);
    } else {
        ApplyMaterial(nullptr, frame, true);
        glUniform4fv(at.color, 1, glm::value_ptr(item.color));
        const auto mode = item.kind == Item::Kind::Text ? SurfaceShader::TextureMode::Coverage
                          : item.texture                ? SurfaceShader::TextureMode::Color
                                                        : SurfaceShader::TextureMode::None;
        if (item.kind == Item::Kind::Text) {
            atlas_.Flush();
            ++counts_.texts;
        }
        glUniform1i(at.textureMode, static_cast<int>(mode));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
    }
    item.mesh->Draw();
    ++counts_.drawCalls;
}

void SceneRenderer::DrawCanvases(int width, int height) {
    const std::vector<Canvas*> canvases = Canvas::ActiveInDrawOrder();
    if (canvases.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glViewport(0, 0, width, height);
    surface_.Use();
    const auto& at = surface_.At();
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(at.bendOn, 0);
    glUniform1i(at.night, 0);
    glUniform2f(at.fog, 0.0f, 0.0f);
    for (const Canvas* canvas : canvases) {
        const Object& root = canvas->GetObject();
        const auto* rect = root.GetComponent<RectTransform>();
        if (!rect) continue;
        // The canvas's reference rectangle fits the screen, centred, keeping its shape.
        const Rect area = rect->LocalRect();
        if (area.width <= 0.0f || area.height <= 0.0f) continue;
        const float scale = std::min(static_cast<float>(width) / area.width, static_cast<float>(height) / area.height);
        const glm::vec2 margin((static_cast<float>(width) - area.width * scale) * 0.5f,
                               (static_cast<float>(height) - area.height * scale) * 0.5f);
        glm::mat4 toPixels = glm::translate(glm::mat4(1.0f), glm::vec3(margin, 0.0f));
        toPixels = glm::scale(toPixels, glm::vec3(scale, scale, 1.0f));
        toPixels = glm::translate(toPixels, glm::vec3(-area.x, -area.y, 0.0f));
        toPixels = toPixels * root.GetTransform().WorldToLocal();
        DrawCanvasElement(root.GetTransform(), toPixels);
    }
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawCanvasElement(const Transform& element, const glm::mat4& toPixels) {
    const Object& object = element.GetObject();
    if (!object.ActiveInHierarchy()) return;
    const auto& at = surface_.At();
    const auto* rect = object.GetComponent<RectTransform>();
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->OnCanvas() || !graphic->IsActiveAndEnabled() || graphic->color.a <= 0.0f || !rect) continue;
        const Rect local = rect->LocalRect();
        glm::mat4 model = toPixels * element.LocalToWorld();
        ApplyMaterial(nullptr, Frame{}, true);
        glUniform4fv(at.color, 1, glm::value_ptr(graphic->color));
        if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            const GpuMesh* mesh = texts_.Get(*text, local);
            if (!mesh) continue;
            atlas_.Flush();
            glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniform1i(at.textureMode, static_cast<int>(SurfaceShader::TextureMode::Coverage));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, atlas_.Texture());
            mesh->Draw();
            ++counts_.texts;
        } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            // Horizontal and vertical fills cut the rectangle and its picture; radial fills show whole.
            Rect shown = local;
            glm::vec4 uv(1.0f, 1.0f, 0.0f, 0.0f);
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
            model = glm::translate(model, glm::vec3(shown.x, shown.y, 0.0f));
            model = glm::scale(model, glm::vec3(shown.width, shown.height, 1.0f));
            const TextureCache::Image picture = textures_.Named(image->sprite);
            glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniform4fv(at.uvTransform, 1, glm::value_ptr(uv));
            glUniform1i(at.textureMode, picture.id ? static_cast<int>(SurfaceShader::TextureMode::Color) : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, picture.id);
            cornerQuad_.Draw();
        }
        ++counts_.drawCalls;
    }
    for (const Transform* child : element.Children())
        DrawCanvasElement(*child, toPixels);
}

}  // namespace engine::gl
