#pragma once
// Helpers of the localization framework: finding the labels of the active scene, the device language, and
// debugging aids.
#include <string>
#include <string_view>
#include <vector>

#include "game/Zarn/Localization/IFontLabel.h"
#include "game/Zarn/Localization/ILocalizedLabel.h"

namespace Zarn::Localization::LocalizationUtils {

// Every font label, active or inactive, under the root objects of the active scene, in hierarchy order.
// Objects kept across scene changes are not part of it. Empty without an engine.
std::vector<IFontLabel*> GetAllSceneFontLabels();
std::vector<ILocalizedLabel*> GetAllSceneLocalizedLabels();

// The game's id of the device language ("jp" for Japanese, "dk" for Danish, "xx" when the device names no
// language); `defaultLanguageId` for a language the game has no id for.
std::string GetSystemLanguageId(std::string_view defaultLanguageId);

// Slash-separated object names from the root down to the transform; "null" for none.
std::string GetPath(const engine::Transform* transform);

}  // namespace Zarn::Localization::LocalizationUtils
