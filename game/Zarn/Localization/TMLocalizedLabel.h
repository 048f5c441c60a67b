#pragma once
// Shows the text of a localization id on a 3D text, in the current language's font, at the reference size
// scaled by the text's size factor. A text given directly (RefreshExplicit) stays through language switches
// until an id is set again.
#include <string>
#include <vector>

#include "game/Zarn/Localization/ILocalizedLabel.h"
#include "game/Zarn/Localization/TMFontLabel.h"

namespace Zarn::Localization {

class TMLocalizedLabel : public TMFontLabel, public virtual ILocalizedLabel {
public:
    // Set in the scene or by code; empty: the label only keeps the font.
    std::string localizationId;
    // Format arguments; empty for plain texts.
    std::vector<std::string> localizationParams;
    bool isExplicitlySet = false;
    // The size factor of the text shown.
    float currentSizeMod = 1.0f;
    // The font size at size factor 1.
    float referenceSize = 1.0f;

    void Refresh() override;
    void Refresh(bool clearExplicit);
    void Refresh(const std::string& id) override;
    // Without this a string literal would pick the bool overload.
    void Refresh(const char* id) { Refresh(std::string(id)); }
    void Refresh(const std::string& id, const std::vector<std::string>& locParams) override;
    void RefreshExplicit(const std::string& text) override;
    bool IsReferenceSizeMatched() const override;
    void MatchReferenceSizeToCurrent() override;

    // The widget's current text.
    std::string text() const;

    // Puts a label on the widget's object showing `id`, with the widget's present font size as reference
    // size, and shows the text at once.
    static TMLocalizedLabel& Attach(engine::TextMesh& widget, std::string id,
                                    std::vector<std::string> params = {});

private:
    void RefreshText();
};

}  // namespace Zarn::Localization
