/*
 * Shows the localized text of an id on a canvas text; Awake fills an unset display, and an empty
 * id leaves the text unchanged.
 */
#include "game/Zarn/Localization/TMPLocalizedLabel.h"

#include "game/Zarn/Localization/LocalizationManager.h"

void TMPLocalizedLabel::Awake() {
    if (!display) display = GetComponent<engine::Text>();
}

void TMPLocalizedLabel::Refresh() {
    if (localizationId.empty()) return;
    if (engine::Text* widget = display.Get())
        widget->text = Zarn::Localization::LocalizationManager::GetText(localizationId);
}

void TMPLocalizedLabel::Refresh(const std::string& id) {
    localizationId = id;
    Refresh();
}
