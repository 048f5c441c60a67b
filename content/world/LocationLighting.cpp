/*
 * Sets the engine's shared lighting for a location when its component starts and restores the
 * defaults when it is destroyed.
 */
#include "content/world/LocationLighting.h"

#include "engine/gl/Lighting.h"

namespace content {

void LocationLighting::Start() {
    using engine::gl::Lighting;
    // Each case sets just what differs, so the rest must be at its default first: the night keeps
    // the default sun direction and ambient light, and location 0 keeps everything.
    Lighting::Reset();
    switch (location) {
        case 1:  // a high, hot sun
            Lighting::sunDirection = {0.2f, -0.95f, 0.25f};
            Lighting::sunColor = {1.0f, 0.93f, 0.78f};
            Lighting::ambient = {0.5f, 0.45f, 0.4f};
            break;
        case 2:  // a low winter sun over the snow
            Lighting::sunDirection = {0.55f, -0.5f, 0.65f};
            Lighting::sunColor = {0.92f, 0.95f, 1.0f};
            Lighting::ambient = {0.5f, 0.54f, 0.6f};
            break;
        case 3:
            Lighting::night = true;
            Lighting::sunColor = {0.6f, 0.65f, 0.9f};
            break;
        default:
            break;
    }
}

void LocationLighting::OnDestroy() {
    engine::gl::Lighting::Reset();
}

}  // namespace content
