#pragma once
// The interface of a touch test: an orthographic camera at the origin looking along +z on the interface
// layer (half height 5 units on the default 1280 x 720 screen), controls as unit boxes 10 units ahead, and
// fingers played by a script. A finger touches a control by landing on the control's screen point.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

class TouchRig {
public:
    static constexpr int layer = engine::Layers::UI;

    TouchRig() : cameraObject(engine::CreateObject("InterfaceCamera")) {
        engine::Screen::Reset();
        cameraObject.SetLayer(layer);
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
    }

    // A box on the interface layer at (x, y) in the camera's view, optionally with a control on it.
    engine::Object& Box(const std::string& name, glm::vec2 xy) {
        engine::Object& object = engine::CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition({xy, 10.0f});
        object.AddComponent<engine::BoxCollider>();
        return object;
    }
    template <class T>
    T& Control(const std::string& name, glm::vec2 xy) {
        return Box(name, xy).AddComponent<T>();
    }

    glm::vec2 ScreenPoint(const engine::Object& object) const {
        return glm::vec2(camera->WorldToScreenPoint(object.GetTransform().Position()));
    }
    // A point where the interface shows nothing.
    static glm::vec2 Empty() { return {5.0f, 5.0f}; }

    engine::Object& cameraObject;
    engine::Camera* camera = nullptr;
    engine::ScriptedInput input;
};
