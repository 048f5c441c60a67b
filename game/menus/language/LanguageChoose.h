#pragma once
// The language chooser: a grid of 15 flags in the settings' language pane and in the first-start language
// popup. Choosing a flag stores its index ("currentLanguage"), closes the pane, returns to the main menu's
// page and switches the game's language. The chosen language shows in its own panel above the grid, and
// trades places in the grid with the default language (American English), so each language stays in the
// grid exactly once and can always be chosen again.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "game/menus/language/FlagPanel.h"

class LanguageChoose : public engine::Component {
public:
    // Set in the scene: one image per panel, in the order of nameLanguages.
    std::vector<std::shared_ptr<const engine::Texture>> flags;
    std::vector<engine::Ref<FlagPanel>> flagPanel;
    engine::Ref<FlagPanel> currentLanguage;
    int intDefaultPanel = 1;
    int currentLanguageIndex = 0;
    // The menu's panes that a choice closes (any may be absent).
    engine::Ref<engine::Object> languagePane;
    engine::Ref<engine::Object> optionsPane;
    engine::Ref<engine::Object> firstStartPopup;

    static constexpr std::array<const char*, 15> nameLanguages = {
        "British", "American",  "German", "Italian",    "Polish", "French",  "Spanish",   "Portuguese",
        "Russian", "Hungarian", "Dutch",  "Indonesian", "Thai",   "Turkish", "Vietnamese"};

    // The framework's language of a name; "" (read as English) for any other name.
    static std::string ParseLang(std::string_view name);

    void FlagSelected(const std::string& name);
    // The first-start popup's choice.
    void SelectLanguage(const std::string& lang);
    // Loads "MainMenu" after 10 seconds of frame time; nothing starts it.
    engine::Routine WaitForLoadScene();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UnselectAll();
    void CloseAndReturnToMenu();
    bool subscribed_ = false;
};
