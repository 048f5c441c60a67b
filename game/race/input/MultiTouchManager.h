#pragma once
// The multi-finger dispatcher of a race scene's driving controls. Every frame each finger on the screen may
// press the Multitouchable under it (controls are told apart by their object names, so a finger sliding
// onto a second control presses that one too); a pressed control is dragged while its finger moves over
// the interface, released when its finger slides off (unless it may move outside) and released the frame
// its finger lifts. It belongs to its race scene: when destroyed it clears the instance and takes its object
// with it. The rays see only the layer of the manager's own object.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/race/input/Multitouchable.h"

class MultiTouchManager : public engine::Component {
public:
    static constexpr float rayLength = 300.0f;

    struct MultiTouch {
        int fingerId = 0;
        engine::Ref<Multitouchable> touchObject;
    };

    static MultiTouchManager* instance;

    // The camera on the manager's object.
    engine::Ref<engine::Camera> interfaceCamera;
    std::vector<MultiTouch> pressedObjectList;
    // As TouchManager's, on this manager's camera, taken when it is created.
    glm::vec3 leftTop{0.0f};
    glm::vec3 rightBottom{0.0f};
    glm::vec3 center{0.0f};

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Press(const std::vector<engine::Touch>& touches);
    void ReleaseLifted(const std::vector<engine::Touch>& touches);
    void Drag(const std::vector<engine::Touch>& touches);
    bool CastRay(glm::vec2 screenPosition);
    bool IsHeld(const engine::Object& control) const;

    engine::Ray ray_;
    engine::RaycastHit hit_;
};
