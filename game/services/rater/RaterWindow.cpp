/*
 * Each button reports the choice to StandardRater and hides the window; the two ratings also
 * schedule the thanks, which is only written to the log.
 */
#include "game/services/rater/RaterWindow.h"

#include "engine/core/Log.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/services/rater/StandardRater.h"

void RaterWindow::RateHigh() {
    StandardRater::Instance().HighAction();
    GetObject().SetActive(false);
    Invoke("ShowThanks", 1.0f);
}

void RaterWindow::RateLow() {
    StandardRater::Instance().LowAction();
    GetObject().SetActive(false);
    Invoke("ShowThanks", 0.5f);
}

void RaterWindow::RateLater() {
    StandardRater::Instance().NoAction();
    GetObject().SetActive(false);
}

void RaterWindow::ShowThanks() {
    engine::Log::Info(Zarn::Localization::LocalizationManager::GetText("rater_thanks"));
}

// ShowThanks is listed because Invoke asks for it by this text, so a renamed entry has to change
// there too. The table is built once and shared.
const engine::MethodTable& RaterWindow::Methods() const {
    static const auto table = engine::MethodTable::Of<RaterWindow>({
        {"RateHigh", &RaterWindow::RateHigh},
        {"RateLow", &RaterWindow::RateLow},
        {"RateLater", &RaterWindow::RateLater},
        {"ShowThanks", &RaterWindow::ShowThanks},
    });
    return table;
}
