#pragma once
// Draws a mesh with its materials where its object is. The object's layer decides which cameras see it
// (Camera culling mask); sorting layer and order decide the order among blended renderers. Enabled renderers
// on active objects are listed in creation order for the backend (All).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Registry.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer();

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material as assigned (after GetMaterial, this renderer's own copy). Null when there is none.
    Material* SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use so that changing it changes no
    // other renderer. Null when there is no material.
    Material* GetMaterial();
    // Own copies of every material.
    std::vector<Material*> GetMaterials();

    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    std::uint64_t Sequence() const { return sequence_; }
    static const std::vector<MeshRenderer*>& All() { return registry_.Items(); }

protected:
    void OnEnable() override { registry_.Add(*this); }
    void OnDisable() override { registry_.Remove(*this); }

private:
    Material* Own(std::size_t slot);

    static inline Registry<MeshRenderer> registry_;
    static inline std::uint64_t nextSequence_ = 1;
    std::uint64_t sequence_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    // Which slots hold this renderer's own copy.
    std::vector<bool> owned_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
