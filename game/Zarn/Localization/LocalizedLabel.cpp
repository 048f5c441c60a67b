/*
 * Keeps a text widget showing either the text of a localization id or a text set directly. The
 * Refresh overloads store their arguments and end in the plain Refresh, which updates the font and
 * then the text. The isExplicitlySet flag decides whether RefreshText may replace what the widget
 * shows; without a widget the updates do nothing.
 */
#include "game/Zarn/Localization/LocalizedLabel.h"

#include <cmath>

#include "game/Zarn/Localization/LabelRefresh.h"

namespace Zarn::Localization {

void LocalizedLabel::Refresh() {
    RefreshFont();
    RefreshText();
}

void LocalizedLabel::Refresh(bool clearExplicit) {
    if (clearExplicit) isExplicitlySet = false;
    Refresh();
}

void LocalizedLabel::Refresh(const std::string& id) {
    isExplicitlySet = false;
    localizationId = id;
    Refresh();
}

void LocalizedLabel::Refresh(const std::string& id, const std::vector<std::string>& locParams) {
    // Stored first, because Refresh(id) formats the text at once. Refresh(id) alone keeps the
    // earlier arguments.
    localizationParams = locParams;
    Refresh(id);
}

void LocalizedLabel::RefreshExplicit(const std::string& text) {
    isExplicitlySet = true;
    if (engine::Text* widget = display.Get()) widget->text = text;
}

void LocalizedLabel::RefreshText() {
    // A directly set text still follows font changes, as only this step is skipped.
    if (isExplicitlySet || localizationId.empty()) return;
    if (engine::Text* widget = display.Get())
        currentSizeMod =
            LabelRefresh::Text(*widget, localizationId, localizationParams, referenceSize, currentSizeMod);
}

bool LocalizedLabel::IsReferenceSizeMatched() const {
    const engine::Text* widget = display.Get();
    return widget &&
           std::abs(static_cast<float>(widget->fontSize) -
                    static_cast<float>(LabelRefresh::ScaledSize(referenceSize, currentSizeMod))) < 0.01f;
}

void LocalizedLabel::MatchReferenceSizeToCurrent() {
    // Divides the size factor out again: a widget at size 30 with factor 1.5 gives a reference
    // size of 20.
    if (const engine::Text* widget = display.Get())
        referenceSize = static_cast<float>(widget->fontSize) / currentSizeMod;
}

std::string LocalizedLabel::text() const {
    const engine::Text* widget = display.Get();
    return widget ? widget->text : std::string();
}

LocalizedLabel& LocalizedLabel::Attach(engine::Text& widget, std::string id,
                                       std::vector<std::string> params) {
    auto& label = widget.GetObject().AddComponent<LocalizedLabel>();
    label.display = &widget;
    // Taken before Refresh, which may scale the widget's font size.
    label.referenceSize = static_cast<float>(widget.fontSize);
    label.localizationId = std::move(id);
    label.localizationParams = std::move(params);
    label.Refresh();
    return label;
}

}  // namespace Zarn::Localization
