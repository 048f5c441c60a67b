/*
 * Owns the GL buffers of one indexed mesh and draws them. The constructor records the vertex
 * layout once in the vertex array. Upload sizes the buffers exactly to its data; Update refills
 * them and goes through Upload only to grow. Both leave the number of indices in count_, which the
 * one-argument Draw uses.
 */
#include "engine/gl/GpuMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so later calls reach the index buffer just by
    // binding vao_. The GL_ARRAY_BUFFER binding is not part of it and is made again before each
    // vertex upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, tint)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, specular)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, emission)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                     bool dynamic) {
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(indices.size());
    vertexCapacity_ = vertices.size();
    indexCapacity_ = indices.size();
}

void GpuMesh::Update(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    // One buffer too small renews both. With room for 80 vertices and 100 wanted, the new room is
    // 100 * 3 / 2 + 16 = 166.
    if (vertices.size() > vertexCapacity_ || indices.size() > indexCapacity_) {
        // Room to grow, so that a text one glyph longer does not reallocate again.
        std::vector<Vertex> roomyVertices(std::max(vertices.size(), vertexCapacity_) * 3 / 2 + 16);
        std::vector<std::uint32_t> roomyIndices(std::max(indices.size(), indexCapacity_) * 3 / 2 + 24);
        // Sets the capacities to the roomy sizes and fills the buffers with default values; the
        // real contents follow below, and count_ is put right at the end.
        Upload(roomyVertices, roomyIndices, true);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                    vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(indices.size());
}

void GpuMesh::Draw(GLenum mode) const {
    Draw(mode, count_);
}

void GpuMesh::Draw(GLenum mode, GLsizei count) const {
    // An empty mesh ends here. Otherwise count has to stay within the indices last filled in.
    if (count <= 0) return;
    glBindVertexArray(vao_);
    // With an index buffer bound, the null pointer means byte offset 0 in it.
    glDrawElements(mode, count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
