#pragma once
// The settings panes' own slider: a knob dragged along a bar of 3D interface objects. Each slider edits one
// stored setting (its mode) and writes it when the knob is released; the graphics knob rests on three
// notches and the weather-effects knob on either end.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class Slider : public engine::Component {
public:
    enum SliderMode { music = 0, sound = 1, graphics = 2, traffic = 3, fx = 4 };

    // Set in the scene: the bar (its renderer's width is the knob's way), the knob, and an optional text
    // that shows the value.
    engine::Ref<engine::Object> sliderBar;
    engine::Ref<engine::Object> sliderButton;
    SliderMode sliderMode = music;
    engine::Ref<engine::TextMesh> valueText;
    // The value at the bar's left (x) and right (y) end.
    glm::vec2 range{0.0f, 1.0f};

    bool dragging = false;
    // World x of the bar's ends, measured when the slider starts.
    float xMin = 0.0f;
    float xMax = 0.0f;

    // Turns the knob's position into the setting and stores it; ends the drag.
    void SetNewValue();
    // Where the knob is along the bar, 0 at xMin and 1 at xMax; 0 on a bar of no width.
    float KnobFraction() const;

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceKnob(float x);
    float KnobX() const;
};
