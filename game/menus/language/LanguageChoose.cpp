/*
 * Fills the flag grid when the chooser is enabled and turns a chosen flag into the stored index
 * and the active language. OnEnable gives the panels their flags and names, then swaps the stored
 * language with the default one. A choice comes back through FlagPanel's shared event to
 * FlagSelected by name, because after the swap a panel's place no longer tells its language.
 * SelectLanguage runs the same code for the first-start popup.
 */
#include "game/menus/language/LanguageChoose.h"

#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"

namespace {

constexpr std::pair<const char*, const char*> kLanguageOfName[] = {
    {"British", "en"}, {"American", "en"},   {"German", "de"},     {"Italian", "it"}, {"Polish", "pl"},
    {"French", "fr"},  {"Spanish", "es"},    {"Portuguese", "pt"}, {"Russian", "ru"}, {"Hungarian", "hu"},
    {"Dutch", "nl"},   {"Indonesian", "id"}, {"Thai", "th"},       {"Turkish", "tr"}, {"Vietnamese", "vi"},
};

}  // namespace

// Only a full name in the same case matches: "German" gives "de", "german" gives "". British and
// American both give "en", so only the stored index tells them apart.
std::string LanguageChoose::ParseLang(std::string_view name) {
    for (const auto& [shown, id] : kLanguageOfName)
        if (name == shown) return id;
    return "";
}

void LanguageChoose::OnEnable() {
    currentLanguageIndex = Global::GetLanguage();
    // The event is static, so the handler stays in it until it is removed; the flag keeps a
    // repeated enable from adding it twice.
    if (!subscribed_) {
        FlagPanel::eFlagSelected.Subscribe(this, [this](const std::string& name) { FlagSelected(name); });
        subscribed_ = true;
    }
    const int count = static_cast<int>(std::min(flags.size(), flagPanel.size()));
    for (int i = 0; i < count; ++i) {
        if (FlagPanel* panel = flagPanel[static_cast<std::size_t>(i)].Get()) {
            panel->changeFlag(flags[static_cast<std::size_t>(i)], nameLanguages[static_cast<std::size_t>(i)]);
            panel->controller = this;
        }
    }
    UnselectAll();
    const bool valid = currentLanguageIndex >= 0 && currentLanguageIndex < count;
    // With default 1 and stored index 4, the panel above the grid and place 1 show Polish, while
    // place 4 shows American. A stored index outside the filled places skips the swap, and the
    // grid keeps its plain order.
    if (valid && currentLanguageIndex != intDefaultPanel && intDefaultPanel >= 0 && intDefaultPanel < count) {
        const auto chosen = static_cast<std::size_t>(currentLanguageIndex);
        const auto fallback = static_cast<std::size_t>(intDefaultPanel);
        if (FlagPanel* panel = currentLanguage.Get()) panel->changeFlag(flags[chosen], nameLanguages[chosen]);
        if (FlagPanel* panel = flagPanel[chosen].Get())
            panel->changeFlag(flags[fallback], nameLanguages[fallback]);
        if (FlagPanel* panel = flagPanel[fallback].Get())
            panel->changeFlag(flags[chosen], nameLanguages[chosen]);
    }
    // The default place gets the mark either way: after a swap it shows the chosen language,
    // without one the default itself.
    if (intDefaultPanel >= 0 && intDefaultPanel < count)
        if (FlagPanel* panel = flagPanel[static_cast<std::size_t>(intDefaultPanel)].Get())
            panel->SetSelected(true);
}

void LanguageChoose::OnDisable() {
    if (!subscribed_) return;
    FlagPanel::eFlagSelected.Unsubscribe(this);
    subscribed_ = false;
}

// The handler captures this, so it must be gone before the object is; after an earlier disable the
// call does nothing.
void LanguageChoose::OnDestroy() {
    OnDisable();
}

void LanguageChoose::UnselectAll() {
    for (const auto& ref : flagPanel)
        if (FlagPanel* panel = ref.Get()) panel->SetSelected(false);
}

// The first panel whose shown name contains the given text wins; an empty name, or one that no
// panel shows, changes nothing.
void LanguageChoose::FlagSelected(const std::string& name) {
    for (std::size_t i = 0; i < flagPanel.size(); ++i) {
        FlagPanel* panel = flagPanel[i].Get();
        if (!panel || name.empty() || panel->ShownName().find(name) == std::string::npos) continue;
        // The stored index names the language, not the grid place: after a swap the default place shows the
        // chosen language, and choosing it again must keep that language.
        int stored = intDefaultPanel;
        // With Polish swapped into place 1, the loop still finds it at 4 in nameLanguages and
        // stores 4.
        for (std::size_t n = 0; n < nameLanguages.size(); ++n)
            if (std::string_view(nameLanguages[n]).find(name) != std::string_view::npos) {
                stored = static_cast<int>(n);
                break;
            }
        Global::SetLanguage(stored);
        UnselectAll();
        panel->SetSelected(true);
        if (engine::Object* pane = languagePane.Get()) pane->SetActive(false);
        if (engine::Object* pane = optionsPane.Get()) pane->SetActive(false);
        CloseAndReturnToMenu();
        Zarn::Localization::LocalizationManager::SwitchTo(ParseLang(name));
        return;
    }
}

// FlagSelected acts only if a panel shows the name; the steps after it close the popup and switch
// the language either way.
void LanguageChoose::SelectLanguage(const std::string& lang) {
    FlagSelected(lang);
    if (engine::Object* popup = firstStartPopup.Get()) popup->SetActive(false);
    CloseAndReturnToMenu();
    Zarn::Localization::LocalizationManager::SwitchTo(ParseLang(lang));
}

void LanguageChoose::CloseAndReturnToMenu() {
    // The hub's page switch, reached by name: the chooser also lives in scenes without a hub.
    if (MenuController* menu = MenuController::instance) menu->CallMethod("OpenMainMenu");
}

engine::Routine LanguageChoose::WaitForLoadScene() {
    co_await engine::WaitSeconds{10.0f};
    engine::Engine::Current().Scenes().LoadAsync("MainMenu");
}

const engine::MethodTable& LanguageChoose::Methods() const {
    static const auto table =
        engine::MethodTable::Of<LanguageChoose>({{"WaitForLoadScene", &LanguageChoose::WaitForLoadScene}});
    return table;
}
