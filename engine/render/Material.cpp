/*
 * Keeps a material's properties in a flat list searched by name. Getters go through Find and then
 * ask the variant for the kind they need, falling back to a default. Setters go through Set for
 * whole values, or through Slot for one part of a texture entry. Both search before they append,
 * so a name occurs once.
 */
#include "engine/render/Material.h"

namespace engine {

// The pointer leads into the list, so it holds only until a new property is appended.
const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

void Material::Set(std::string_view name, Value value) {
    for (Property& p : properties_)
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    properties_.push_back({std::string(name), std::move(value)});
}

Color Material::GetColor(std::string_view name) const {
    const Property* p = Find(name);
    // Two things can leave this null: no such name, or a value of another kind, such as a float.
    const Color* color = p ? std::get_if<Color>(&p->value) : nullptr;
    return color ? *color : Color(0.0f);
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name);
    const float* value = p ? std::get_if<float>(&p->value) : nullptr;
    return value ? *value : 0.0f;
}

glm::mat4 Material::GetMatrix(std::string_view name) const {
    const Property* p = Find(name);
    const glm::mat4* value = p ? std::get_if<glm::mat4>(&p->value) : nullptr;
    return value ? *value : glm::mat4(1.0f);
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    const Property* p = Find(name);
    return p ? std::get_if<TextureSlot>(&p->value) : nullptr;
}

// Finds or creates the texture entry, so texture, offset and scale can be set in any order without
// losing one another.
Material::TextureSlot& Material::Slot(std::string_view name) {
    for (Property& p : properties_)
        if (p.name == name) {
            // A value of another kind gives way to a fresh slot: no texture, offset 0, scale 1.
            if (!std::holds_alternative<TextureSlot>(p.value)) p.value = TextureSlot{};
            return std::get<TextureSlot>(p.value);
        }
    properties_.push_back({std::string(name), TextureSlot{}});
    return std::get<TextureSlot>(properties_.back().value);
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    Slot(name).texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->offset : glm::vec2(0.0f);
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    Slot(name).offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->scale : glm::vec2(1.0f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    Slot(name).scale = scale;
}

}  // namespace engine
