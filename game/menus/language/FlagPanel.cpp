/*
 * Shows one language's flag and name and passes on its choice by either of two paths: Click marks
 * the panel and raises the event, while SelectLanguage calls the chooser directly.
 */
#include "game/menus/language/FlagPanel.h"

#include "engine/render/Material.h"
#include "game/menus/language/LanguageChoose.h"

void FlagPanel::changeFlag(std::shared_ptr<const engine::Texture> image, const std::string& name) {
    if (engine::MeshRenderer* renderer = flag.Get())
        if (engine::Material* material = renderer->GetMaterial())
            material->SetTexture("_MainTex", std::move(image));
    if (engine::TextMesh* text = flagName.Get()) text->text = name;
    lang = name;
}

void FlagPanel::SelectLanguage() {
    if (LanguageChoose* chooser = controller.Get()) chooser->SelectLanguage(lang);
}

void FlagPanel::SetSelected(bool selected) {
    if (engine::Object* object = bgSeleted.Get()) object->SetActive(selected);
    if (engine::Object* object = markSeleted.Get()) object->SetActive(selected);
}

void FlagPanel::Click() {
    SetSelected(true);
    eFlagSelected.Raise(ShownName());
}

// The label wins over lang, so the name announced is the one on screen; lang serves only when
// there is no label.
std::string FlagPanel::ShownName() const {
    const engine::TextMesh* text = flagName.Get();
    return text ? text->text : lang;
}

const engine::MethodTable& FlagPanel::Methods() const {
    // Touchable's table is passed along as well, so its named methods are not lost here.
    static const auto table = engine::MethodTable::Of<FlagPanel>(
        {{"SelectLanguage", &FlagPanel::SelectLanguage}, {"Click", &FlagPanel::Click}},
        &Touchable::Methods());
    return table;
}
