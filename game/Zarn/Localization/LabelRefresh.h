#pragma once
// The refresh steps that the canvas-text and the 3D-text labels share; W is engine::Text or engine::TextMesh.
#include <cmath>
#include <string>
#include <vector>

#include "game/Zarn/Localization/LocalizationManager.h"

namespace Zarn::Localization::LabelRefresh {

// The engine's own font, used while no language has given a font.
inline constexpr const char* BuiltInFont = "Arial.ttf";

template <class W>
void Font(W& widget) {
    const engine::Font* font = LocalizationManager::CurrentFont();
    const std::string& name = font ? font->name : std::string(BuiltInFont);
    if (widget.font != name) widget.font = name;
}

inline int ScaledSize(float referenceSize, float sizeMod) {
    return static_cast<int>(std::floor(sizeMod * referenceSize + 1e-4f));
}

// The text step of a localized label; returns the size factor of the text shown, or the old one when the id
// is unknown (the size then stays as it was).
template <class W>
float Text(W& widget, const std::string& id, const std::vector<std::string>& params, float referenceSize,
           float currentSizeMod) {
    const LocalizedText* entry = LocalizationManager::Get(id);
    if (!entry) {
        widget.text = LocalizationManager::NoStringPlaceholder;
        return currentSizeMod;
    }
    widget.fontSize = ScaledSize(referenceSize, entry->sizeMod);
    widget.text = params.empty() ? entry->text : LocalizationManager::GetText(id, params);
    return entry->sizeMod;
}

}  // namespace Zarn::Localization::LabelRefresh
