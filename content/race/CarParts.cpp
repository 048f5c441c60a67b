#include "content/race/CarParts.h"

#include <map>

#include "content/race/CarBodies.h"
#include "content/race/RaceLook.h"

namespace content {

engine::Object& AddWheel(engine::Object& parent, const std::string& name, const glm::vec3& at, float radius,
                         std::shared_ptr<engine::Material> tyre, bool leftSide) {
    engine::Object& wheel = Child(parent, name, at);
    const float width = radius * 0.7f;
    // One tyre mesh per size, shared by every wheel of that size: a car built again (a race restarted, the
    // garage paging back to a car) uploads nothing new.
    static std::map<float, std::shared_ptr<engine::Mesh>> tyres;
    std::shared_ptr<engine::Mesh>& shape = tyres[radius];
    if (!shape) shape = engine::Mesh::Cylinder(radius, width, 12);
    engine::Object& tyreObject = Child(wheel, "Tyre");
    auto& mesh = tyreObject.AddComponent<engine::MeshRenderer>();
    mesh.SetMesh(shape);
    mesh.SetSharedMaterial(std::move(tyre));
    mesh.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // A hub on the outer face, so that the wheel is seen to turn; the inner face is hidden under the car.
    static const auto hubMaterial = FlatMaterial(engine::Color(1.0f));
    const float side = leftSide ? -1.0f : 1.0f;
    engine::Object& face = Child(wheel, "Hub", {side * (width * 0.5f + 0.01f), 0.0f, 0.0f});
    face.GetTransform().SetLocalEulerAngles({0.0f, side > 0.0f ? 0.0f : 180.0f, 0.0f});
    auto& hub = face.AddComponent<engine::MeshRenderer>();
    hub.SetMesh(WheelHub(radius));
    hub.SetSharedMaterial(hubMaterial);
    return wheel;
}

glm::vec3 WheelPosition(const CarShape& shape, bool front, bool leftSide) {
    // The tyres stand a little proud of the body, as low-poly cars show them.
    const float x = (shape.width * 0.5f - shape.wheelRadius * 0.28f) * (leftSide ? -1.0f : 1.0f);
    const float z = shape.length * (front ? 0.32f : -0.32f);
    return {x, shape.wheelRadius, z};
}

}  // namespace content
