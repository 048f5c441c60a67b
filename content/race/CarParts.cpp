#include "content/race/CarParts.h"

#include "content/race/RaceLook.h"

namespace content {

engine::Object& AddWheel(engine::Object& parent, const std::string& name, const glm::vec3& at, float radius,
                         std::shared_ptr<engine::Material> tyre) {
    engine::Object& wheel = Child(parent, name, at);
    engine::MeshRenderer& mesh = AddCylinder(wheel, "Tyre", radius, radius * 0.7f, {}, std::move(tyre));
    mesh.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    return wheel;
}

glm::vec3 WheelPosition(const CarShape& shape, bool front, bool leftSide) {
    const float x = (shape.width * 0.5f - shape.wheelRadius * 0.4f) * (leftSide ? -1.0f : 1.0f);
    const float z = shape.length * (front ? 0.32f : -0.32f);
    return {x, shape.wheelRadius, z};
}

}  // namespace content
