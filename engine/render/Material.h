#pragma once
// How a surface looks: a shader name and named properties ("_Color", "_MainTex", "_ReflectMult", ...)
// holding a colour, a float, a matrix or a texture with its offset and scale. Renderers share materials;
// MeshRenderer::GetMaterial gives a renderer its own copy before it is changed.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    struct TextureSlot {
        std::shared_ptr<const Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    using Value = std::variant<float, Color, glm::mat4, TextureSlot>;
    struct Property {
        std::string name;
        Value value;
    };
    // Draw order of materials: opaque geometry first, blended ones (3000 and up) after, back to front.
    static constexpr int GeometryQueue = 2000;
    // Opaque, but drawn after the rest of the opaque world (the sky): the depth test then leaves it only
    // the pixels nothing else covers.
    static constexpr int SkyQueue = 2500;
    static constexpr int TransparentQueue = 3000;

    explicit Material(std::string shader = "Standard") : shader_(std::move(shader)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Reading a property that is missing, or holds another kind of value, gives the default (transparent
    // black, 0, identity, no texture, offset 0, scale 1). Setting one replaces whatever the name held.
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color) { Set(name, color); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    glm::mat4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const glm::mat4& value) { Set(name, value); }
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);

    const std::vector<Property>& Properties() const { return properties_; }

private:
    const Property* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string name_;
    std::string shader_;
    int renderQueue_ = GeometryQueue;
    std::vector<Property> properties_;
};

}  // namespace engine
