#pragma once
// The one-wheel driving control: a GameBoolButton with the cooldown look and the one-wheel scoring values
// set in the scene. What the race reads of it is the distance driven since the last one-wheel start.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "game/race/input/GameBoolButton.h"

class OneWheelDrivingButton : public GameBoolButton {
public:
    // Set in the scene.
    engine::Ref<engine::Image> _Icon;
    engine::Color _ActiveColor{1.0f};
    engine::Color _InactiveColor{1.0f};
    engine::Ref<engine::Image> _CooldownIndicator;
    engine::Ref<engine::TextMesh> _CooldownTimer;
    float _ActivationSpeed = 100.0f;  // km/h
    float _StandingTime = 2.0f;       // seconds
    float _ReactivationTime = 5.0f;   // seconds

    static inline float duration = 0.0f;
    static inline float timer = 0.0f;
    static inline std::function<void()> _OnCountDownFinished;
    static inline float s_BrakeMod = 0.5f;
    static inline float s_TurnMod = 0.5f;
    static inline float s_OneWheelSpeedingScoreMod = 1.0f;
    static inline float s_OneWheelNearMissScoreMod = 1.0f;
    static inline float s_OneWheelWrongWayScoreMod = 1.0f;
    static inline int s_CashDistanceTravelled = 10;
    static inline int s_CashWrongWayDriving = 10;
    static inline int s_CashNearMisses = 10;
    static inline int s_CashSpeeding = 10;
    // The player car's x when the count started.
    static inline float s_LastPosition = 0.0f;
    static inline float s_DistanceTravelled = 0.0f;
    static inline float s_WrongWayTime = 0.0f;
    static inline float s_SpeedingTime = 0.0f;
    static inline int s_NearMisses = 0;
    static inline int s_NearMissScore = 0;
    static inline bool _IsActive = true;
    static inline bool _IsOnOneWheel = false;

    // Metres the player's car has driven along the road since s_LastPosition; 0 outside a race.
    static float s_DistanceTravelledOnce();
};
