#pragma once
// The game's rating prompt: asked after the player's launches and races of this run, shown in the rater
// window of RaterManager.
#include "game/services/rater/StandardRaterBase.h"

class StandardRater : public Zarn::Rater::Standard::StandardRaterBase<StandardRater> {
public:
    void Init() override;
    static bool CanShowRaterWindow();
    static void ShowRaterWindow();
    void ReportToAnalytics(const std::string& category, const std::string& action);
};
