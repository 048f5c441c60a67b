/*
 * Ignores quality levels out of range and returns the static settings to their defaults, so none
 * carries over between engines.
 */
#include "engine/core/Application.h"

namespace engine {

void Application::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    if (level < 0 || level >= QualityLevelCount) return;
    qualityLevel_ = level;
}

void Application::Reset() {
    qualityLevel_ = DefaultQualityLevel;
    screenNeverSleeps_ = false;
    paused_ = false;
    focused_ = true;
    quitting_ = false;
    quitRequested_ = false;
}

}  // namespace engine
