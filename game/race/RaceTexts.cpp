/*
 * Passes the id straight to the localization manager, caching nothing.
 */
#include "game/race/RaceTexts.h"

#include "game/Zarn/Localization/LocalizationManager.h"

std::string RaceTexts::Get(const std::string& id) {
    return Zarn::Localization::LocalizationManager::GetText(id);
}
