/*
 * Passes a camera switch requested by name on to the running race, and does nothing when no race
 * exists.
 */
#include "game/race/ChangeCamera.h"

#include "game/race/GameController.h"

const engine::MethodTable& ChangeCamera::Methods() const {
    static const auto table = engine::MethodTable::Of<ChangeCamera>(
        {{"ChangeCamPerspective", &ChangeCamera::ChangeCamPerspective}});
    return table;
}

void ChangeCamera::ChangeCamPerspective() {
    if (GameController* race = GameController::instance) race->ChangeToTPPorFPP();
}
