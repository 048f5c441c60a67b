#pragma once
// A cloud drifting over the stage map with its shadow: it travels from a random point of its start segment
// along its direction and, past the end, comes back at the start with another look (sprite, turn, size).
// Clouds move only when their CloudsUpdater advances them, once a frame.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

class CloudMovement : public engine::Component {
public:
    // Offset of the shadow below the cloud, in map units, and how far behind the cloud it lies.
    static constexpr glm::vec3 kShadowOffset{20.0f, 20.0f, 0.0f};
    static constexpr float kShadowDepth = 130.0f;

    // Set in the scene: the start segment, how far and which way a cloud travels, its speed, the sprites a
    // cloud may take and the shadow (a child) that copies it.
    engine::Ref<engine::Object> _startPoint1;
    engine::Ref<engine::Object> _startPoint2;
    float _distance = 0.0f;
    glm::vec3 _moveDirection{1.0f, 0.0f, 0.0f};
    float _speed = 1.0f;
    std::vector<std::string> clouds;
    engine::Ref<engine::SpriteRenderer> shadow;

    float _progress = 0.0f;
    float _randSpeed = 0.0f;
    glm::vec3 _startPos{0.0f};
    glm::vec3 _startScale{1.0f};
    glm::vec3 _endPos{0.0f};
    bool inited = false;

    // Sorting order of the next cloud to start: 6 to 10 in turn, so that clouds overlap each other in a mix.
    static inline int orderInLayerCounter = 6;

    // One frame of drift; the first call only places the cloud.
    void Advance();

private:
    void Init();
    glm::vec3 StartPoint();
    void Respawn();

    engine::Ref<engine::SpriteRenderer> renderer_;
};

// Advances the map's clouds every frame.
class CloudsUpdater : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<CloudMovement>> clouds;

protected:
    void Update() override;
};
