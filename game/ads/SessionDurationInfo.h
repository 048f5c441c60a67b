#pragma once
// Timing of the play-time counter "session_time" and of the handler's periodic save and re-selection, in
// unscaled seconds counted from the first scene.
namespace Zarn::Ads::Internal {

struct SessionDurationInfo {
    float duration = 0.0f;
    float incrementTime = 1.0f;
    int timeUnitsToIncrement = 1;
    float timeUntilIncrement = 0.0f;
    float saveTime = 60.0f;
    float timeUntilSave = 0.0f;
    float configRefreshTime = 60.0f;
    float timeUntilRefresh = 0.0f;

    // The amount per period: the period rounded to whole seconds.
    void Refresh();
};

}  // namespace Zarn::Ads::Internal
