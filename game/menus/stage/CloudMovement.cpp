/*
 * Moves a cloud along a straight track by a progress value and gives it a new start and look once
 * that passes 1. CloudsUpdater drives Advance, whose first call runs Init to take over the cloud's
 * placement and scale. Init and Respawn both draw start points through StartPoint, which also
 * hands out sorting orders from a counter shared by the clouds.
 */
#include "game/menus/stage/CloudMovement.h"

#include <algorithm>

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// The clouds draw from a sequence of their own (xorshift32), so that opening the map leaves the numbers the
// races draw as they were.
std::uint32_t cloudState = 0x2545F491u;

// The state must never be zero, since the shifts would then keep it zero. The upper 24 bits fit a
// float exactly, so the result is at least 0 and below 1.
float Draw01() {
    cloudState ^= cloudState << 13;
    cloudState ^= cloudState >> 17;
    cloudState ^= cloudState << 5;
    return static_cast<float>(cloudState >> 8) / static_cast<float>(1u << 24);
}

float Draw(float from, float to) {
    return from + (to - from) * Draw01();
}

// A whole number in [from, to).
int DrawWhole(int from, int to) {
    // The range must not be empty: with to equal to from, the cap would return to - 1.
    return std::min(to - 1, from + static_cast<int>(Draw01() * static_cast<float>(to - from)));
}

}  // namespace

void CloudMovement::Advance() {
    if (!inited) {
        Init();
        return;
    }
    // At a speed of 1, progress grows by 0.1 a second, so a track takes ten seconds whatever its
    // length.
    _progress += engine::Time::DeltaTime() * _randSpeed * 0.1f;
    GetTransform().SetPosition(_startPos + (_endPos - _startPos) * std::clamp(_progress, 0.0f, 1.0f));
    if (_progress > 1.0f) Respawn();
}

void CloudMovement::Init() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    const glm::vec3 start = StartPoint();
    // The scale and the placed distance are read before Respawn, which overwrites both the scale
    // and the position.
    _startScale = GetTransform().LocalScale();
    const float placed = glm::distance(GetTransform().Position(), start);
    Respawn();
    // A cloud placed half-way along its track goes on from half-way.
    const float track = glm::length(_moveDirection * _distance);
    // A cloud placed 30 units along a track of 120 starts at 0.25; a track without length starts
    // at 0.
    _progress = track > 0.0f ? placed / track : 0.0f;
    _randSpeed = _speed * Draw(0.8f, 1.2f);
    _endPos = _startPos + _moveDirection * _distance;
    inited = true;
}

glm::vec3 CloudMovement::StartPoint() {
    // The counter rises before the test, so 9 gives 10 and 10 wraps to 6. Init gets here twice and
    // so uses up two orders.
    if (++orderInLayerCounter > 10) orderInLayerCounter = 6;
    if (renderer_) renderer_->sortingOrder = orderInLayerCounter;
    const glm::vec3 a = _startPoint1 ? _startPoint1->GetTransform().Position() : GetTransform().Position();
    // Without a second point the segment shrinks to the first one.
    const glm::vec3 b = _startPoint2 ? _startPoint2->GetTransform().Position() : a;
    return a + (b - a) * Draw01();
}

void CloudMovement::Respawn() {
    engine::Transform& transform = GetTransform();
    _startPos = StartPoint();
    transform.SetPosition(_startPos);
    _progress = 0.0f;
    if (!clouds.empty()) {
        const std::string& look =
            clouds[static_cast<std::size_t>(DrawWhole(0, static_cast<int>(clouds.size())))];
        if (renderer_) renderer_->sprite = look;
        if (shadow) shadow->sprite = look;
    }
    transform.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(DrawWhole(0, 360))});
    // The shadow is placed in world space after the turn, so the cloud's angle does not swing it
    // around. Its local depth comes last because SetPosition would overwrite it.
    for (engine::Transform* child : transform.Children()) {
        child->SetPosition(transform.Position() - kShadowOffset);
        glm::vec3 local = child->LocalPosition();
        local.z = kShadowDepth;
        child->SetLocalPosition(local);
    }
    // Scaling from the stored scale keeps the random factors from piling up over respawns.
    transform.SetLocalScale(_startScale * Draw(0.7f, 1.1f));
}

void CloudsUpdater::Update() {
    for (const auto& cloud : clouds)
        if (cloud) cloud->Advance();
}
