/*
 * Checks the language table: its default texts, field lookup by index and name, the XML form, the
 * choice by device locale, and the label component that displays a field. Lang::Instance is
 * shared, so each test starts and ends with a Reset, and the environment variables it may have set
 * are removed.
 */
#include "game/menus/language/Lang.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/language/GetLocalizedString.h"

namespace {

class LangTest : public ::testing::Test {
protected:
    LangTest() { Lang::Reset(); }
    ~LangTest() override {
        Lang::Reset();
        ::unsetenv("LANGUAGE_UNDER_TEST");
        ::unsetenv("LC_ALL");
    }
};

TEST_F(LangTest, DefaultsAndTheFieldsOfTheTable) {
    const Lang lang;
    EXPECT_EQ(lang.adCash, "ADD CASH");
    EXPECT_EQ(lang.get100, "GET  1 000");
    EXPECT_EQ(lang.oneLine, "One Line\nDrive");
    // The member carries an underscore because auto is a C++ keyword. Lookup by name and the XML
    // element still use plain "auto".
    EXPECT_EQ(lang.auto_, "auto");
    EXPECT_EQ(lang.lv, "LV.");
    EXPECT_EQ(Lang::FieldName(0), "logIn");
    EXPECT_EQ(Lang::FieldName(static_cast<int>(LocalizedString::adCash)), "adCash");
    EXPECT_EQ(Lang::FieldName(static_cast<int>(LocalizedString::ridingOver100)), "ridingOver100");
    EXPECT_EQ(Lang::FieldName(97), "lv");
    // Index 97 is the last field; one past it gives an empty name.
    EXPECT_EQ(Lang::FieldName(98), "");
    ASSERT_NE(lang.Field("auto"), nullptr);
    EXPECT_EQ(*lang.Field("auto"), "auto");
}

TEST_F(LangTest, ReadsItsXmlFormAndRefusesWhatIsNotOne) {
    // Unknown elements are skipped without rejecting the document, and entities such as &amp; are
    // decoded.
    const auto lang = Lang::FromXml(
        "<?xml version=\"1.0\"?><Lang><adCash>MEHR GELD</adCash><auto>Automatik</auto>"
        "<unknown>x</unknown><ok>A &amp; B</ok></Lang>");
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->adCash, "MEHR GELD");
    EXPECT_EQ(lang->auto_, "Automatik");
    EXPECT_EQ(lang->ok, "A & B");
    EXPECT_EQ(lang->loading, "LOADING") << "a missing element keeps its default";

    // The list covers a wrong root, a mismatched tag, plain text and two documents with a DOCTYPE.
    // In the first of those, &b; would expand to four times "aaaa", 16 characters.
    for (const char* bad : {
             "<Other><adCash>x</adCash></Other>",
             "<Lang><adCash>unclosed</Lang>",
             "not xml at all",
             "<?xml version=\"1.0\"?><!DOCTYPE Lang [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
             "<Lang><adCash>&b;</adCash></Lang>",
             "<!DOCTYPE Lang SYSTEM \"file:///etc/passwd\"><Lang><adCash>x</adCash></Lang>",
         }) {
        EXPECT_FALSE(Lang::FromXml(bad)) << bad;
    }
}

TEST_F(LangTest, DeviceLanguagePicksTheFileElseEnglish) {
    struct Case {
        const char* locale;
        const char* adCash;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "GELD HOLEN"},
        {"xx_XX", "ADD CASH"},
        {"../../etc", "ADD CASH"},
        {"C", "ADD CASH"},
    };
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        // Without this, Instance would keep the table loaded for the previous locale.
        Lang::Reset();
        EXPECT_EQ(Lang::Instance().adCash, c.adCash) << c.locale;
    }
}

TEST_F(LangTest, GetLocalizedStringShowsItsFieldOnCreationAndOnEnable) {
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    engine::Engine engine;
    // The batch holds back the label's start until its field and flag are set.
    engine.BeginBatch();
    engine::Object& object = engine.CreateObject("Text");
    auto& mesh = object.AddComponent<engine::TextMesh>();
    auto& label = object.AddComponent<GetLocalizedString>();
    label.text = LocalizedString::adCash;
    label.initializeOnEnable = true;
    engine.EndBatch();
    EXPECT_EQ(mesh.text, "ADD CASH");
    // Overwritten so that only a fresh write on enable can bring the text back.
    mesh.text = "changed";
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(mesh.text, "ADD CASH");
}

}  // namespace
