#pragma once
// The answers of the app-rating framework: why the prompt may or may not show, and what the player chose.
namespace Zarn::Rater {

enum class RaterShowResult : int {
    Ok = 0,
    AlreadyShown = 1,
    InactiveTrigger = 2,
    AlreadyRated = 3,
    IsNotEnabled = 4,
    ConditionsNotSatisfied = 5,
    ConfigBeingDownloaded = 6,
    WindowNotReady = 7,
    SkippedTooMuchTimes = 8,
};

enum class RaterResult : int { NotShown = 0, Later = 1, Low = 2, High = 3, CameBackAfterHigh = 4 };

}  // namespace Zarn::Rater
