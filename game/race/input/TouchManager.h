#pragma once
// The single-finger dispatcher of the menus (and the few single-touch controls of a race): while exactly one
// finger is down it presses the Touchable under it and drags it wherever the finger goes; when every finger
// has lifted the held control is released. Made once in the start scene and kept across scene changes.
// The rays see only the layer of the manager's own object.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/race/input/Touchable.h"

class TouchManager : public engine::Component {
public:
    static constexpr float rayLength = 1000.0f;

    static TouchManager* instance;
    // The camera of the rays: the one on the manager's object when it has one, else set by SetScreenData.
    static engine::Ref<engine::Camera> interfaceCamera;
    // Set by the loader while it runs: touches are ignored.
    static bool blockTouch;
    // World points of the screen's corners (0, 0) and (width, height) on the interface camera, and their
    // mid-point with z = 0; read by controls that place themselves on the screen.
    static glm::vec3 leftTop;
    static glm::vec3 rightBottom;
    static glm::vec3 center;

    // The control held by the finger, or none.
    engine::Ref<Touchable> buttonPressed;

    static void SetScreenData(engine::Camera& cam);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
