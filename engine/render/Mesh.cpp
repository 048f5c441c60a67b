/*
 * Measures and checks meshes and builds the box, quad and cylinder shapes. Box and Quad give
 * AddQuad a centre, a normal and two half axes, and it appends four vertices and two triangles.
 * Cylinder appends its own vertices, since its side normals vary around the ring. The builders
 * push position, normal and texture coordinate together, which keeps those lists the same length
 * as IsValid demands.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// One quad facing `normal`, spanning +-up and +-side around `center` with side = normal x up; wound so that
// cross(v1 - v0, v2 - v0) points along the normal, which is clockwise seen from the front.
void AddQuad(Mesh& mesh, const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up,
             const glm::vec3& side) {
    // Taken before the corners are added, so the indices point at this quad: the second face of a
    // box starts at 4 and uses 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 corners[4] = {center - side - up, center - side + up, center + side + up,
                                  center + side - up};
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

}  // namespace

Bounds Mesh::LocalBounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex and not from zero keeps the origin out of the bounds of a mesh
    // that lies to one side of it.
    glm::vec3 min = vertices.front();
    glm::vec3 max = vertices.front();
    for (const glm::vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return Bounds::FromMinMax(min, max);
}

bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uvs.empty() && uvs.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    // An empty index list passes, so a mesh with nothing to draw is valid.
    return std::all_of(indices.begin(), indices.end(),
                       [this](std::uint32_t i) { return i < vertices.size(); });
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // The top and bottom faces cannot use +y as up: it is parallel to their normal and the
        // cross product would be zero. They use z with the sign of the normal, which makes side +x
        // for both.
        const glm::vec3 up = n.y != 0.0f ? glm::vec3(0, 0, n.y) : glm::vec3(0, 1, 0);
        const glm::vec3 side = glm::cross(n, up);
        // The products are per component: for size (2, 4, 6) the +x face has centre (1, 0, 0), up
        // (0, 2, 0) and side (0, 0, 3).
        AddQuad(*mesh, n * half, n, up * half, side * half);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    const glm::vec3 normal(0, 0, -1);
    const glm::vec3 up(0, height * 0.5f, 0);
    // The cross product is +x, so the texture's u grows toward +x.
    AddQuad(*mesh, glm::vec3(0.0f), normal, up, glm::cross(normal, glm::vec3(0, 1, 0)) * (width * 0.5f));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cylinder";
    const int n = std::max(segments, 3);
    const float halfHeight = height * 0.5f;
    const auto ring = [&](int i) {
        // Angle 0 points along +z and a quarter turn along +x.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        return glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
    };
    auto add = [&](const glm::vec3& v, const glm::vec3& normal, const glm::vec2& uv) {
        mesh->vertices.push_back(v);
        mesh->normals.push_back(normal);
        mesh->uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
    };
    // Side: a column of two vertices per step, the seam doubled for its texture coordinates.
    for (int i = 0; i < n; ++i) {
        // Each step has four vertices of its own. The last one ends at u = 1 where the first began
        // at 0, so the texture does not run backwards across the seam.
        const glm::vec3 a = ring(i);
        const glm::vec3 b = ring(i + 1);
        const float ua = static_cast<float>(i) / static_cast<float>(n);
        const float ub = static_cast<float>(i + 1) / static_cast<float>(n);
        // Listing b before a makes the triangles face outward. The normals are the ring
        // directions, so neighbouring steps agree at their shared edge and shade smoothly.
        const std::uint32_t v0 = add(b * radius - glm::vec3(0, halfHeight, 0), b, {ub, 0});
        const std::uint32_t v1 = add(b * radius + glm::vec3(0, halfHeight, 0), b, {ub, 1});
        const std::uint32_t v2 = add(a * radius + glm::vec3(0, halfHeight, 0), a, {ua, 1});
        const std::uint32_t v3 = add(a * radius - glm::vec3(0, halfHeight, 0), a, {ua, 0});
        for (std::uint32_t v : {v0, v1, v2, v0, v2, v3})
            mesh->indices.push_back(v);
    }
    for (const float sign : {1.0f, -1.0f}) {
        const glm::vec3 normal(0, sign, 0);
        // The caps need their own vertices because their normals differ from the side's. With 3
        // segments that makes 12 side and 14 cap vertices.
        const std::uint32_t center = add(normal * halfHeight, normal, {0.5f, 0.5f});
        for (int i = 0; i < n; ++i) {
            const glm::vec3 a = ring(i);
            const glm::vec3 b = ring(i + 1);
            // The rim maps to a circle of radius 0.5 around the texture's middle, whatever the
            // cylinder's radius.
            const std::uint32_t va =
                add(a * radius + normal * halfHeight, normal, {0.5f + a.x * 0.5f, 0.5f + a.z * 0.5f});
            const std::uint32_t vb =
                add(b * radius + normal * halfHeight, normal, {0.5f + b.x * 0.5f, 0.5f + b.z * 0.5f});
            // Counting up the angle turns toward +y by the right-hand rule.
            if (sign > 0) {
                for (std::uint32_t v : {center, va, vb})
                    mesh->indices.push_back(v);
            } else {
                for (std::uint32_t v : {center, vb, va})
                    mesh->indices.push_back(v);
            }
        }
    }
    return mesh;
}

}  // namespace engine
