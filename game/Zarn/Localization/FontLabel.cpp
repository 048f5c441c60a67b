/*
 * Finds the text widget to serve and passes it to LabelRefresh::Font on start and on every
 * refresh; without a widget a refresh does nothing.
 */
#include "game/Zarn/Localization/FontLabel.h"

#include "game/Zarn/Localization/LabelRefresh.h"

namespace Zarn::Localization {

void FontLabel::Awake() {
    if (!display) display = GetComponent<engine::Text>();
}

void FontLabel::Start() {
    Refresh();
}

void FontLabel::Refresh() {
    RefreshFont();
}

void FontLabel::RefreshFont() {
    if (engine::Text* widget = display.Get()) LabelRefresh::Font(*widget);
}

FontLabel& FontLabel::Attach(engine::Text& widget) {
    auto& label = widget.GetObject().AddComponent<FontLabel>();
    // Set explicitly, so the label serves this widget whichever one Awake would pick.
    label.display = &widget;
    label.RefreshFont();
    return label;
}

}  // namespace Zarn::Localization
