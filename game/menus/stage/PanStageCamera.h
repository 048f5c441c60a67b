#pragma once
// Pans the stage map's camera with a finger: the map follows the drag, glides on after release and eases back
// into a band around a guide curve that follows the road of pins, so the player never loses the road. The
// camera's centre stays inside the map's clamp corners. When the map opens the camera jumps to the current
// stage's pin and opens it. A touch that never became a drag is a tap on whatever pin lies under it.
// The component sits on a touch pad of the interface, so buttons and panels in front of the map keep their
// touches; the pins themselves are reached through the map's camera.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/race/input/Touchable.h"

class StageController;

class PanStageCamera : public Touchable {
public:
    // Movement of the finger, in pixels, after which a touch is a drag and no longer a tap.
    static constexpr float kDragThresholdPixels = 12.0f;
    // Half-width of the band around the guide, in normalised vertical position.
    static constexpr float kGuideBand = 0.15f;

    // Set in the scene: the camera's object and the map's two clamp corners.
    engine::Ref<engine::Object> _panCamera;
    engine::Ref<engine::Object> _leftBotClampPos;
    engine::Ref<engine::Object> _rightTopClampPos;
    float _decelerationSpeed = 1.0f;
    float _dragScaleSpeed = 1.0f;
    float _resetingSpeed = 1.0f;
    // Guide vertical position (0..1) by horizontal position (0..1).
    engine::AnimationCurve _resetingVerticalPosCurve;
    // The pins, indexed by stage id.
    std::vector<engine::Ref<StageController>> mapStageControllers;

    // Half the view in world units.
    float xOffsetFromCenter = 0.0f;
    float yOffsetFromCenter = 0.0f;
    glm::vec3 calculatedLeftBotClampPos{0.0f};
    glm::vec3 calculatedRightTopClampPos{0.0f};
    float mapWidth = 0.0f;
    float mapHeight = 0.0f;
    glm::vec3 velocity{0.0f};
    bool slowingDown = false;
    float slowingDownTimer = 0.0f;
    bool resetingVerticalPos = true;
    float resetingTime = 0.0f;
    bool inited = false;

    static inline engine::Ref<PanStageCamera> instance;

    // Where the camera's centre stands in the clamp range, 0..1 each; setting clamps.
    float HorizontalPosition() const;
    float VerticalPosition() const;
    void SetHorizontalPosition(float value);
    void SetVerticalPosition(float value);

    void OnBeginDrag();
    // One step of a drag; the finger's movement in world units.
    void OnDrag(glm::vec2 delta);
    void OnEndDrag();

    // The screen pixel where a tap reaches this pin, when it is on the map's view and can be tapped.
    std::optional<glm::vec2> TapPointOf(const StageController& pin) const;

    void OnTouchDown(glm::vec2 touchPosition) override;
    void OnTouchDrag(glm::vec2 touchPosition) override;
    void OnTouchUp() override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetUp();
    void MoveBy(glm::vec3 offset);
    engine::Camera* MapCamera() const;
    // World units per screen pixel on the map's camera.
    float UnitsPerPixel() const;
    StageController* PinAt(glm::vec2 pixel) const;

    bool touching_ = false;
    bool dragging_ = false;
    glm::vec2 touchStart_{0.0f};
    glm::vec2 touchLast_{0.0f};
    // Seconds the finger has rested during a drag.
    float restSeconds_ = 0.0f;
};
