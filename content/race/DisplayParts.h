#pragma once
// Small pieces of the race display's look that follow what the game writes: the lives as a row of hearts,
// the speedometer's scale and its km/h readout, and the brake plate that steps aside when the big brake
// covers it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

namespace content {

// Shows as many hearts as the lives text counts (the display writes a number, or nothing while a lost
// life blinks); the number itself stays hidden unless there are more lives than hearts.
class HeartRow : public engine::Component {
public:
    engine::Ref<engine::TextMesh> livesText;
    std::vector<engine::Ref<engine::SpriteRenderer>> hearts;

protected:
    void LateUpdate() override;

private:
    std::string shown_ = "-";
};

// The scale of the speedometer, marked for the player's car's top speed once the race knows it, and the
// speed in km/h, written only when the whole number changes.
class SpeedDial : public engine::Component {
public:
    engine::Ref<engine::TextMesh> speedText;
    // The needle's sweep: the angle at zero and at the top speed, as the needle's indicator has them.
    float minAngle = 120.0f;
    float maxAngle = -120.0f;
    float radius = 62.0f;

protected:
    void LateUpdate() override;

private:
    void BuildScale(float topSpeed);
    float scaleFor_ = -1.0f;
    int speed_ = -1;
    engine::Ref<engine::Object> scale_;
};

// Hides the brake's plate while the big brake lies over it (swipe steering puts both on the right), so
// one brake shows; both still brake.
class BrakePlates : public engine::Component {
public:
    engine::Ref<engine::Object> brake;
    engine::Ref<engine::Object> bigBrake;

protected:
    void LateUpdate() override;

private:
    // A control's "Plate" renderer, found once and kept.
    engine::MeshRenderer* PlateOf(const engine::Object& control, engine::Ref<engine::MeshRenderer>& kept);

    int shown_ = -1;
    engine::Ref<engine::MeshRenderer> bigPlate_;
    engine::Ref<engine::MeshRenderer> plate_;
};

}  // namespace content
