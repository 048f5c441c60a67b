#pragma once
// The face of the simulated ad networks' full-screen page: while an ad plays it covers the game with the
// advertised item (one of the game's own cars or packs), the time left and, after the countdown, a close
// control that the player presses with the mouse or a finger. It takes its touches straight from the input,
// above the game's own touch dispatch, which stays blocked under the page.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace content {

class AdPageView : public engine::Component {
public:
    // The page's canvas size; the close control sits in its top right corner.
    static constexpr float Width = 1280.0f;
    static constexpr float Height = 720.0f;
    static constexpr float CloseSize = 96.0f;

    engine::Ref<engine::Object> page;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::Text> network;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> offer;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Object> closeControl;

    // A persistent page under the game's interface, hidden until an ad plays.
    static AdPageView& Create();
    // Whether a screen point (pixels from the bottom left) falls on the close control.
    static bool HitsClose(float x, float y);
    // The offer text of a creative: a car of the catalogue or one of the shop's packs.
    static std::string OfferText(int creative);

protected:
    void Update() override;

private:
    void Show(bool shown);
    bool shown = false;
    bool inputWasBlocked = false;
};

}  // namespace content
