#pragma once
// The light of a location while its race scene lives: the sun's direction and colour and the ambient
// light, the night city's darkness with headlights; the default light returns when the scene goes.
#include "engine/core/Component.h"

namespace content {

class LocationLighting : public engine::Component {
public:
    // Set in the scene: Global::SceneType 0..3.
    int location = 0;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace content
