/*
 * Places label components beside text widgets in a small engine scene and checks what the widgets
 * show after a start, a language switch or a direct refresh. A label turns its id into text, size
 * and font through the localization manager, so the language files must exist before the first
 * engine step. The tests also settle which labels a switch reaches and which keep their text.
 */
#include "game/Zarn/Localization/TMLocalizedLabel.h"

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationUtils.h"
#include "game/Zarn/Localization/LocalizedLabel.h"
#include "game/Zarn/Localization/TMFontLabel.h"
#include "game/Zarn/Localization/TMPLocalizedLabel.h"

namespace {

using namespace Zarn::Localization;

class LabelTest : public LocalizationFixture {
protected:
    // The base constructor has already emptied the resource folder and reset the manager, so these
    // files are what the first label loads.
    LabelTest() { StandardSet(); }

    // Id and reference size are set after the label is added. That is early enough, because the
    // tests read the result only after an engine step or a switch.
    template <class Label, class Widget>
    Label& Make(const char* id, int fontSize = 40) {
        engine::Object& object = engine.CreateObject("Label");
        Widget& widget = object.AddComponent<Widget>();
        widget.fontSize = fontSize;
        Label& label = object.AddComponent<Label>();
        label.referenceSize = static_cast<float>(fontSize);
        label.localizationId = id;
        return label;
    }

    // As a member of the derived class, it is destroyed before the base destructor resets the
    // manager and restores the resources.
    engine::Engine engine;
};

// Both widget kinds behave alike; the 3D one is the game's common case, the canvas one is checked alongside.
TEST_F(LabelTest, ShowsTheTextAtTheScaledSizeOnStart) {
    auto& mesh = Make<TMLocalizedLabel, engine::TextMesh>("big");
    auto& canvas = Make<LocalizedLabel, engine::Text>("small");
    auto& unknown = Make<TMLocalizedLabel, engine::TextMesh>("nope");
    engine.Step();
    EXPECT_EQ(mesh.text(), "Big");
    EXPECT_EQ(mesh.Display()->fontSize, 50);  // floor(40 x 1.26)
    EXPECT_EQ(canvas.text(), "Small");
    EXPECT_EQ(canvas.Display()->fontSize, 36);  // 40 x 0.9
    EXPECT_EQ(mesh.Display()->font, "Latin");
    EXPECT_EQ(unknown.text(), "#ARGH");
    EXPECT_EQ(unknown.Display()->fontSize, 40);
    EXPECT_TRUE(mesh.IsReferenceSizeMatched());
    // The reference size is the size before the text's factor is applied. With factor 1.26 a shown
    // size of 63 no longer fits 50, and matching works backwards: 63 / 1.26 = 50.
    mesh.Display()->fontSize = 63;
    EXPECT_FALSE(mesh.IsReferenceSizeMatched());
    mesh.MatchReferenceSizeToCurrent();
    EXPECT_FLOAT_EQ(mesh.referenceSize, 50.0f);
}

TEST_F(LabelTest, SwitchRefreshesLabelsInactiveOnesTooButNotKeptOrExplicitOnes) {
    auto& active = Make<TMLocalizedLabel, engine::TextMesh>("hello");
    auto& hidden = Make<LocalizedLabel, engine::Text>("hello");
    auto& explicitText = Make<TMLocalizedLabel, engine::TextMesh>("hello");
    auto& fontOnly = Make<TMLocalizedLabel, engine::TextMesh>("");
    auto& kept = Make<TMLocalizedLabel, engine::TextMesh>("hello");
    auto& params = Make<TMLocalizedLabel, engine::TextMesh>("pair");
    params.localizationParams = {"1", "2"};
    // Objects kept across scenes are left out of a switch, so this label still has its English
    // text and Latin font below.
    engine.KeepAcrossScenes(kept.GetObject());
    engine.Step();
    hidden.GetObject().SetActive(false);
    // Text set by code has to survive switches until a refresh with an id replaces it.
    explicitText.RefreshExplicit("by code");

    LocalizationManager::SwitchTo("th");
    EXPECT_EQ(active.text(), "สวัสดี");
    EXPECT_EQ(active.Display()->font, "Thai");
    EXPECT_EQ(hidden.text(), "สวัสดี");
    EXPECT_EQ(explicitText.text(), "by code");
    EXPECT_EQ(fontOnly.Display()->font, "Thai");
    EXPECT_EQ(kept.text(), "Hello");
    EXPECT_EQ(kept.Display()->font, "Latin");

    // "pair" has no Thai entry, so the arguments are checked in German. The label keeps them and
    // formats them again in the new language.
    LocalizationManager::SwitchTo("de");
    EXPECT_EQ(params.text(), "1 und 2");
    EXPECT_EQ(explicitText.text(), "by code");
    explicitText.Refresh("hello");
    EXPECT_EQ(explicitText.text(), "Hallo");
    explicitText.Refresh("pair", {"x"});
    EXPECT_EQ(explicitText.text(), "#FOARGH");
}

// The English file still names the font Latin, but the settings now list none, so there is no font
// to resolve it to.
TEST_F(LabelTest, WithoutAFontLabelsUseTheBuiltInOne) {
    Settings("language en\n");
    LocalizationManager::Reset();
    auto& mesh = engine.CreateObject("T").AddComponent<engine::TextMesh>();
    mesh.font = "Other";
    mesh.GetObject().AddComponent<TMFontLabel>();
    engine.Step();
    EXPECT_EQ(mesh.font, "Arial.ttf");
}

// This label type shows its text on start but is not among the scene labels that a switch visits.
// It stays English until its own refresh is called.
TEST_F(LabelTest, PlainLabelIsNotRefreshedByASwitch) {
    engine::Object& object = engine.CreateObject("Plain");
    auto& text = object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<TMPLocalizedLabel>();
    label.localizationId = "hello";
    engine.Step();
    EXPECT_EQ(text.text, "Hello");
    LocalizationManager::SwitchTo("de");
    EXPECT_EQ(text.text, "Hello");
    label.Refresh();
    EXPECT_EQ(text.text, "Hallo");
    EXPECT_TRUE(LocalizationUtils::GetAllSceneFontLabels().empty());
}

// No engine step runs here: attaching fills the widget itself. The reference size comes from the
// widget's 48, as "pair" has no size factor.
TEST_F(LabelTest, AttachShowsTheTextAtOnce) {
    auto& mesh = engine.CreateObject("T").AddComponent<engine::TextMesh>();
    mesh.fontSize = 48;
    auto& label = TMLocalizedLabel::Attach(mesh, "pair", {"a", "b"});
    EXPECT_EQ(mesh.text, "a and b");
    EXPECT_FLOAT_EQ(label.referenceSize, 48.0f);
    EXPECT_EQ(LocalizationUtils::GetPath(&label.GetTransform()), "T");
    EXPECT_EQ(LocalizationUtils::GetAllSceneLocalizedLabels().size(), 1u);
}

}  // namespace
