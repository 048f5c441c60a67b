#pragma once
// Triangles to draw: positions, normals and texture coordinates per vertex, three indices per triangle.
// Triangles wind clockwise seen from their front (the side the normals point to), in the race's
// left-handed frame. The builders make unit-free shapes centred on the origin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<glm::vec3> vertices;
    // Empty, or one per vertex.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Empty, or one per vertex: a colour each vertex multiplies its material's colour by, so that one mesh
    // of many colours draws at once.
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    Bounds LocalBounds() const;
    // Whole triangles, indices inside the vertex list, normals, uvs and colours empty or one per vertex: what
    // a backend checks before it uploads a mesh.
    bool IsValid() const;

    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // Faces -z, toward a camera with no rotation.
    static std::shared_ptr<Mesh> Quad(float width, float height);
    // Upright along y, with caps; at least 3 segments.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);
};

}  // namespace engine
