/*
 * Feeds the base's prompt with SessionInfo's launch and race counts and with two static functions
 * that test for and activate the window held by RaterManager.
 */
#include "game/services/rater/StandardRater.h"

#include "game/services/rater/RaterManager.h"
#include "game/services/rater/SessionInfo.h"

void StandardRater::Init() {
    StandardRaterBase<StandardRater>::Init([] { return SessionInfo::Session(); },
                                           [] { return SessionInfo::GameCounter; }, CanShowRaterWindow,
                                           ShowRaterWindow);
    // The callback looks the component up at each event instead of holding a pointer to it; the
    // event is dropped when none is found.
    analyticsAction = [](const std::string& category, const std::string& action) {
        if (auto* rater = engine::FindObjectOfType<StandardRater>())
            rater->ReportToAnalytics(category, action);
    };
}

bool StandardRater::CanShowRaterWindow() {
    return RaterManager::instance && RaterManager::instance->raterWindow;
}

void StandardRater::ShowRaterWindow() {
    if (CanShowRaterWindow()) RaterManager::instance->raterWindow->SetActive(true);
}

void StandardRater::ReportToAnalytics(const std::string&, const std::string&) {}
