/*
 * Applies the current font to a 3D text when the label starts and on each Refresh; without a
 * widget nothing happens.
 */
#include "game/Zarn/Localization/TMFontLabel.h"

#include "game/Zarn/Localization/LabelRefresh.h"

namespace Zarn::Localization {

void TMFontLabel::Awake() {
    // A widget that is already set takes precedence over the object's own.
    if (!display) display = GetComponent<engine::TextMesh>();
}

void TMFontLabel::Start() {
    Refresh();
}

void TMFontLabel::Refresh() {
    RefreshFont();
}

void TMFontLabel::RefreshFont() {
    if (engine::TextMesh* widget = display.Get()) LabelRefresh::Font(*widget);
}

TMFontLabel& TMFontLabel::Attach(engine::TextMesh& widget) {
    auto& label = widget.GetObject().AddComponent<TMFontLabel>();
    label.display = &widget;
    label.RefreshFont();
    return label;
}

}  // namespace Zarn::Localization
