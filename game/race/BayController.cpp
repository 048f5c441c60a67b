/*
 * Trigger events from objects tagged "Player" set and clear one static flag that all bays share.
 */
#include "game/race/BayController.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void BayController::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) s_InBay = true;
}

void BayController::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) s_InBay = false;
}
