#pragma once
// Keeps the 3D text on its object in the current language's font.
#include "engine/core/Component.h"
#include "engine/ui/TextMesh.h"
#include "game/Zarn/Localization/IFontLabel.h"

namespace Zarn::Localization {

class TMFontLabel : public engine::Component, public virtual IFontLabel {
public:
    // Set in the scene; the 3D text of the label's own object when left empty.
    engine::Ref<engine::TextMesh> display;
    engine::TextMesh* Display() const { return display.Get(); }

    void Refresh() override;
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }

    // Puts a font label on the widget's object and gives the widget the current font at once (a label on
    // an inactive object starts only when the object is shown).
    static TMFontLabel& Attach(engine::TextMesh& widget);

protected:
    void Awake() override;
    void Start() override;
    void RefreshFont();
};

}  // namespace Zarn::Localization
