// The script's `state` field of the story stages: the current stage, the stars of every stage (-1 locked)
// and, while the stage map is open, where its view stands (horizontal and vertical, in percent).
#include <cmath>
#include <string>
#include <vector>

#include "app/ScriptState.h"
#include "game/data/TSVManager.h"
#include "game/menus/stage/PanStageCamera.h"
#include "game/race/StageController.h"
#include "game/race/StarsController.h"

namespace {

long long Percent(float value) {
    return std::lround(value * 100.0f);
}

std::string Stage() {
    std::vector<int> stars;
    const int stages = TSVManager::instance ? TSVManager::instance->StagesCount() : 0;
    for (int stage = 0; stage < stages; ++stage)
        stars.push_back(StarsController::GetStars(stage));
    std::string map = "null";
    if (const PanStageCamera* pan = PanStageCamera::instance.Get(); pan && pan->IsActiveAndEnabled())
        map = "[" + ScriptState::Number(Percent(pan->HorizontalPosition())) + "," +
              ScriptState::Number(Percent(pan->VerticalPosition())) + "]";
    return "{\"current\":" + ScriptState::Number(StageController::s_currentStageID) +
           ",\"stars\":" + ScriptState::Numbers(stars) + ",\"map\":" + map + "}";
}

const ScriptStateField stage("stage", Stage);

}  // namespace
