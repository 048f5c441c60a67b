#pragma once
// The curved-world shader controller the bend manager drives: while enabled it has the window bend the
// drawn world around its pivot by its bend vector (x sideways, right positive; y vertical, up positive;
// metres of offset 100 m ahead, growing with the square of the distance). Drawing only: physics stays
// straight.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/gl/WorldBend.h"

class CurvedWorldController : public engine::Component {
public:
    void SetPivot(engine::Transform& pivot) { engine::gl::WorldBend::pivot = &pivot.GetObject(); }
    glm::vec2 GetBend() const { return engine::gl::WorldBend::bend; }
    void SetBend(const glm::vec2& bend) { engine::gl::WorldBend::bend = bend; }

protected:
    void OnEnable() override { engine::gl::WorldBend::enabled = true; }
    void OnDisable() override { engine::gl::WorldBend::enabled = false; }
};
