/*
 * Puts localized or directly set text on a 3D text widget, with the font handling inherited from
 * TMFontLabel. Refresh calls lead to RefreshFont and then RefreshText, which stores the size
 * factor for the later size checks.
 */
#include "game/Zarn/Localization/TMLocalizedLabel.h"

#include <cmath>

#include "game/Zarn/Localization/LabelRefresh.h"

namespace Zarn::Localization {

void TMLocalizedLabel::Refresh() {
    RefreshFont();
    RefreshText();
}

void TMLocalizedLabel::Refresh(bool clearExplicit) {
    // Passing false leaves a directly set text in place and renews only its font.
    if (clearExplicit) isExplicitlySet = false;
    Refresh();
}

void TMLocalizedLabel::Refresh(const std::string& id) {
    // Must be cleared before Refresh, or RefreshText would return without showing the new id.
    isExplicitlySet = false;
    localizationId = id;
    Refresh();
}

void TMLocalizedLabel::Refresh(const std::string& id, const std::vector<std::string>& locParams) {
    localizationParams = locParams;
    Refresh(id);
}

void TMLocalizedLabel::RefreshExplicit(const std::string& text) {
    isExplicitlySet = true;
    if (engine::TextMesh* widget = display.Get()) widget->text = text;
}

void TMLocalizedLabel::RefreshText() {
    if (isExplicitlySet || localizationId.empty()) return;
    if (engine::TextMesh* widget = display.Get())
        currentSizeMod =
            LabelRefresh::Text(*widget, localizationId, localizationParams, referenceSize, currentSizeMod);
}

bool TMLocalizedLabel::IsReferenceSizeMatched() const {
    // False without a widget; otherwise sizes less than 0.01 apart count as equal.
    const engine::TextMesh* widget = display.Get();
    return widget &&
           std::abs(static_cast<float>(widget->fontSize) -
                    static_cast<float>(LabelRefresh::ScaledSize(referenceSize, currentSizeMod))) < 0.01f;
}

void TMLocalizedLabel::MatchReferenceSizeToCurrent() {
    if (const engine::TextMesh* widget = display.Get())
        referenceSize = static_cast<float>(widget->fontSize) / currentSizeMod;
}

std::string TMLocalizedLabel::text() const {
    const engine::TextMesh* widget = display.Get();
    return widget ? widget->text : std::string();
}

TMLocalizedLabel& TMLocalizedLabel::Attach(engine::TextMesh& widget, std::string id,
                                           std::vector<std::string> params) {
    auto& label = widget.GetObject().AddComponent<TMLocalizedLabel>();
    label.display = &widget;
    // The widget's unscaled size has to be recorded before Refresh applies the text's factor.
    label.referenceSize = static_cast<float>(widget.fontSize);
    label.localizationId = std::move(id);
    label.localizationParams = std::move(params);
    label.Refresh();
    return label;
}

}  // namespace Zarn::Localization
