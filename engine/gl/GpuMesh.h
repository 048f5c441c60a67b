#pragma once
// Vertices on the GPU: one vertex array with interleaved position, normal, texture coordinate, tint,
// specular colour and emission (slots 0 to 5) and 32-bit indices. Static meshes are uploaded once; dynamic
// ones (texts, merged draws) are refilled. The specular colour and emission of a vertex add to the
// material's: they carry a material's look into a merged draw.
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::gl {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 tint{1.0f};
    glm::vec3 specular{0.0f};
    glm::vec3 emission{0.0f};
};

class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                bool dynamic = false);
    // Refills the buffers in place, growing them only when the new contents do not fit.
    void Update(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Draw(GLenum mode = GL_TRIANGLES) const;
    // Draws the first `count` indices.
    void Draw(GLenum mode, GLsizei count) const;
    GLsizei IndexCount() const { return count_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei count_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
};

// Geometry refilled every frame or so (merged draws, changing texts): a few meshes taken in turn, so that
// the one refilled was drawn frames ago and the software renderer need not finish it first.
class GpuMeshRing {
public:
    // Fills the next mesh of the ring and returns it.
    const GpuMesh& Fill(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
        slot_ = (slot_ + 1) % kSlots;
        meshes_[slot_].Update(vertices, indices);
        return meshes_[slot_];
    }
    const GpuMesh& Current() const { return meshes_[slot_]; }

private:
    static constexpr std::size_t kSlots = 3;
    GpuMesh meshes_[kSlots];
    std::size_t slot_ = 0;
};

}  // namespace engine::gl
