#pragma once
// The free-reward slider: a small panel that slides in from the screen's edge while a rewarded video is
// available (fuel or hard currency, as the menu chose) and out again. Without a connection it never comes in.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShineAdButton;
namespace engine {
class Object;
class TextMesh;
}  // namespace engine

class SliderAdPremium : public engine::Component {
public:
    // Off screen, where every slide in starts; posShow is the editor's resting place, unused.
    static inline const glm::vec3 posSliderAdOut{1024.0f, 341.0f, 2.0f};
    static inline const glm::vec3 posShow{319.8f, 341.0f, 2.0f};

    // Set in the scene.
    engine::Ref<engine::Object> gas;
    engine::Ref<engine::Object> hard;
    engine::Ref<engine::TextMesh> txt;
    engine::Ref<ShineAdButton> sliderShine;

    bool _Visible = false;

    void SlideIn(float time);
    void SlideOut(float time);
    void SlideOutImmediately();
    // How far a slide moves: by the screen's shape and whether the main menu is open.
    static float SlideDistance();
};
