#pragma once
// Keeps the canvas text on its object in the current language's font.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/Zarn/Localization/IFontLabel.h"

namespace Zarn::Localization {

class FontLabel : public engine::Component, public virtual IFontLabel {
public:
    // Set in the scene; the canvas text of the label's own object when left empty.
    engine::Ref<engine::Text> display;
    engine::Text* Display() const { return display.Get(); }

    void Refresh() override;
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }

    // Puts a font label on the widget's object and gives the widget the current font at once (a label on
    // an inactive object starts only when the object is shown).
    static FontLabel& Attach(engine::Text& widget);

protected:
    void Awake() override;
    void Start() override;
    void RefreshFont();
};

}  // namespace Zarn::Localization
