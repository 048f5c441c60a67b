/*
 * Drives the language chooser the way a player does and checks that three things stay in step: the
 * names in the flag grid, the language number in Global and the language code in
 * LocalizationManager. Tests get their chooser from Open(), click panels or raise the selection
 * event, then reopen the pane to see the grid it lays out. The chosen language lives in global
 * state, so the fixture resets the localization before and after a test.
 */
#include "game/menus/language/LanguageChoose.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/flags/Flags.h"
#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/frame/Global.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Localization::LocalizationManager;

class LanguageChooseTest : public ::testing::Test {
protected:
    // Preferences and localization are process-wide, so both are put back before the chooser is
    // built; a language chosen by an earlier test would otherwise change the grid.
    LanguageChooseTest() {
        platform::Prefs::Install(nullptr);
        LocalizationManager::Reset();
    }
    // The body runs before the engine member is destroyed, so the reset happens while the chooser
    // still exists.
    ~LanguageChooseTest() override { LocalizationManager::Reset(); }

    // The chooser as the menu shows it: built inactive, then opened.
    LanguageChoose& Open() {
        // languagePane is assigned while the pane is still inactive, so whatever runs on
        // activation finds it set.
        engine::Object& pane = engine.CreateObject("LanguagePane");
        pane.SetActive(false);
        LanguageChoose& chooser = content::BuildLanguageChooser(pane);
        chooser.languagePane = &pane;
        pane.SetActive(true);
        return chooser;
    }
    static std::string Shown(const LanguageChoose& chooser, int i) {
        return chooser.flagPanel[static_cast<std::size_t>(i)]->ShownName();
    }
    static bool Selected(const LanguageChoose& chooser, int i) {
        return chooser.flagPanel[static_cast<std::size_t>(i)]->markSeleted->ActiveSelf();
    }

    engine::Engine engine;
};

TEST_F(LanguageChooseTest, FirstStartSelectsAmericanWithoutSwap) {
    LanguageChoose& chooser = Open();
    // Identical images collapse into one entry, so 15 entries prove that no two languages share a
    // flag.
    std::set<std::vector<std::uint8_t>> distinct;
    for (const auto& image : content::FlagImages()) {
        // Four bytes per pixel: an image of 30 by 20 must hold 2400 bytes.
        ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
        distinct.insert(image->pixels);
    }
    EXPECT_EQ(distinct.size(), 15u) << "one flag of its own per language";
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Shown(chooser, i), LanguageChoose::nameLanguages[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Selected(chooser, i), i == 1) << i;
    }
}

TEST_F(LanguageChooseTest, ChoosingGermanSwapsItWithTheDefaultAndEveryFlagStaysChoosable) {
    LanguageChoose& chooser = Open();
    // The click both applies the language and closes the pane, so the pane has to be reopened
    // before the new grid can be read.
    chooser.flagPanel[2]->Click();
    EXPECT_EQ(Global::GetLanguage(), 2);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "de");
    EXPECT_FALSE(chooser.languagePane->ActiveSelf());

    chooser.languagePane->SetActive(true);
    EXPECT_EQ(chooser.currentLanguage->ShownName(), "German");
    // The swap moves names, not the mark: place 2 takes American, place 1 takes German, and place
    // 1 stays the selected one.
    EXPECT_EQ(Shown(chooser, 2), "American");
    EXPECT_EQ(Shown(chooser, 1), "German");
    EXPECT_TRUE(Selected(chooser, 1));
    std::set<std::string> names;
    for (int i = 0; i < 15; ++i)
        names.insert(Shown(chooser, i));
    EXPECT_EQ(names.size(), 15u) << "each language once in the grid";

    // German's own place now shows American: choosing it is choosing the default.
    chooser.flagPanel[2]->Click();
    EXPECT_EQ(Global::GetLanguage(), 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");

    // The default place showed German after the swap; choosing German there keeps German.
    chooser.languagePane->SetActive(true);
    // With American current the grid is back in its own order, so place 2 is German again. After
    // the reopening German sits in place 1, and clicking it must leave the language at 2.
    chooser.flagPanel[2]->Click();
    chooser.languagePane->SetActive(true);
    chooser.flagPanel[1]->Click();
    EXPECT_EQ(Global::GetLanguage(), 2);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "de");
}

TEST_F(LanguageChooseTest, BritishAndAmericanAreBothEnglish) {
    LanguageChoose& chooser = Open();
    for (int i : {0, 1, 0}) {
        chooser.languagePane->SetActive(true);
        // Moving to French first gives the check for "en" its meaning: from the second pass on,
        // the code would already be "en" and a click without effect would pass.
        LocalizationManager::SwitchTo("fr");
        // Wherever the grid shows the name after earlier swaps.
        for (const auto& panel : chooser.flagPanel) {
            if (panel->ShownName() == LanguageChoose::nameLanguages[static_cast<std::size_t>(i)]) {
                panel->Click();
                break;
            }
        }
        EXPECT_EQ(Global::GetLanguage(), i);
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    }
    EXPECT_EQ(LanguageChoose::ParseLang("Klingon"), "");
}

TEST_F(LanguageChooseTest, AClosedChooserHearsNoMoreSelections) {
    LanguageChoose& chooser = Open();
    chooser.languagePane->SetActive(false);
    // Raising the event directly goes around the panels, so the language could change only if the
    // chooser were still subscribed.
    FlagPanel::eFlagSelected.Raise("German");
    EXPECT_EQ(Global::GetLanguage(), 1);
    engine::Destroy(&chooser.GetObject());
    // The step lets the destruction finish before the event is raised again.
    engine.Step();
    FlagPanel::eFlagSelected.Raise("German");
    EXPECT_EQ(Global::GetLanguage(), 1);
    EXPECT_FALSE(FlagPanel::eFlagSelected.HasSubscribers());
}

TEST_F(LanguageChooseTest, FirstStartPopupChoosesThroughItsPanel) {
    LanguageChoose& chooser = Open();
    engine::Object& popup = engine.CreateObject("FirstStartPopup");
    // The popup is attached after Open(), so the chooser has to look at the field when the choice
    // arrives, not when it is opened.
    chooser.firstStartPopup = &popup;
    chooser.flagPanel[12]->SelectLanguage();
    EXPECT_EQ(Global::GetLanguage(), 12);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "th");
    EXPECT_FALSE(popup.ActiveSelf());
}

}  // namespace
