/*
 * Holds a renderer's material slots and copies a shared material when a changeable one is asked
 * for. The owned_ flags run parallel to materials_, so both must change together. Assigning a
 * material clears its flag, and the next GetMaterial copies again.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer() : sequence_(nextSequence_++) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

Material* MeshRenderer::Own(std::size_t slot) {
    std::shared_ptr<Material>& material = materials_[slot];
    // An empty slot stays null, so GetMaterials keeps its entries in line with the slots.
    if (!material) return nullptr;
    if (!owned_[slot]) {
        // Textures are held by shared pointer, so the copy still shares them.
        auto copy = std::make_shared<Material>(*material);
        copy->SetName(material->Name() + " (Instance)");
        material = std::move(copy);
        owned_[slot] = true;
    }
    return material.get();
}

Material* MeshRenderer::GetMaterial() {
    return materials_.empty() ? nullptr : Own(0);
}

std::vector<Material*> MeshRenderer::GetMaterials() {
    std::vector<Material*> own;
    for (std::size_t i = 0; i < materials_.size(); ++i)
        own.push_back(Own(i));
    return own;
}

}  // namespace engine
