/*
 * Turns a value into a needle angle when one is passed in; each update applies the latest angle.
 */
#include "game/race/Tachometer.h"

#include "engine/core/Transform.h"
#include "game/race/CarMath.h"

void Tachometer::moveTachometer(float v) {
    angle = CarMath::Lerp(minAngle, maxAngle, CarMath::InverseLerp(vMinORrotationMax, vMaxORrotationMax, v));
}

void Tachometer::Update() {
    GetTransform().SetLocalEulerAngles({angle, -90.0f, 90.0f});
}
