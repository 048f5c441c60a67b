/*
 * Runs once at the start and changes only the local z of each line, keeping the preset width when
 * no tables are loaded.
 */
#include "game/race/LinesController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"

void LinesController::Start() {
    if (const TSVManager* tables = TSVManager::instance.Get())
        _LineWidth = tables->LineWidth(Global::sceneType);
    for (std::size_t i = 0; i < _Lines.size(); ++i) {
        engine::Object* line = _Lines[i].Get();
        if (!line) continue;
        _Position = line->GetTransform().LocalPosition();
        _Position.z = _LineWidth * (static_cast<float>(i) - 2.0f);
        line->GetTransform().SetLocalPosition(_Position);
    }
}
