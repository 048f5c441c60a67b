#pragma once
// The dashboard of the cockpit view: speed, distance and gear as 3D texts, and a row of speed sprites lit up
// to the car's share of its top speed. Reads the race after every per-frame step.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

class DisplayIndicators : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> _Speed;
    engine::Ref<engine::TextMesh> _Distance;
    engine::Ref<engine::TextMesh> _Gear;
    engine::Ref<engine::SpriteRenderer> _FirstDot;
    engine::Ref<engine::SpriteRenderer> _LastDot;
    int _Count = 0;
    engine::Ref<engine::Object> _Container;
    std::vector<engine::Ref<engine::SpriteRenderer>> _SpeedIndicator;

    // A number rounded half away from zero and padded with zeros to `digits` digits ("000" gives 007).
    static std::string Digits(float value, int digits);
    // Digits(value, 5) with a space before the last three digits ("00 000" gives 01 234).
    static std::string GroupedDigits(float value);

protected:
    void LateUpdate() override;
};
