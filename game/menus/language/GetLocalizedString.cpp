#include "game/menus/language/GetLocalizedString.h"

#include "engine/ui/TextMesh.h"
#include "game/menus/language/Lang.h"

void GetLocalizedString::OnEnable() {
    // The first enable follows creation at once; the text is already there.
    if (created_ && initializeOnEnable) Show();
    created_ = true;
}

void GetLocalizedString::Show() {
    engine::TextMesh* mesh = GetComponent<engine::TextMesh>();
    if (!mesh) return;
    if (const std::string* shown = Lang::Instance().Field(Lang::FieldName(static_cast<int>(text))))
        mesh->text = *shown;
}
