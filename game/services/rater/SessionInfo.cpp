#include "game/services/rater/SessionInfo.h"

int SessionInfo::GameCounter = 0;
