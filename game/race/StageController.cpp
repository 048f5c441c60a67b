#include "game/race/StageController.h"

int StageController::s_currentStageID = 0;
