#pragma once
// One flag of the language chooser: its image, the language name under it and the two marks shown while it
// is the chosen one. A tap announces the name through eFlagSelected; the chooser decides what it means.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextMesh.h"
#include "game/race/input/Touchable.h"

class LanguageChoose;

class FlagPanel : public Touchable {
public:
    // Set in the scene (the controller by the chooser).
    engine::Ref<LanguageChoose> controller;
    engine::Ref<engine::Object> bgSeleted;
    engine::Ref<engine::Object> markSeleted;
    // The quad that shows the flag image (its material's "_MainTex").
    engine::Ref<engine::MeshRenderer> flag;
    engine::Ref<engine::TextMesh> flagName;
    std::string lang;

    // Raised with the shown name when a panel is tapped.
    static inline engine::Event<const std::string&> eFlagSelected;

    void changeFlag(std::shared_ptr<const engine::Texture> image, const std::string& name);
    // The first-start popup's flags: choose this panel's language at once.
    void SelectLanguage();
    // The marks of the chosen panel.
    void SetSelected(bool selected);
    // Shows the marks and announces the name (what a tap does).
    void Click();
    std::string ShownName() const;

    void OnTouchUp() override { Click(); }
    const engine::MethodTable& Methods() const override;
};
