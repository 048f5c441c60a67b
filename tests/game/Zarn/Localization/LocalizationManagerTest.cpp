/*
 * Runs the localization manager on resource files and preferences that each test writes, then
 * checks the composite formatter and the two file parsers on their own. Nothing is loaded until
 * the manager is first asked for something, so a test puts its files and stored values in place
 * before the first query. The manager's state is static and shared, and the fixture resets it
 * around each test. Texts, font and the id stored under "Lang" are read back separately, because a
 * switch can change one of them and leave another alone.
 */
#include "game/Zarn/Localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "game/Zarn/Localization/CompositeFormat.h"
#include "game/Zarn/Localization/LanguageResource.h"
#include "game/Zarn/Localization/LocalizationSettings.h"

namespace {

using Zarn::Localization::FormatComposite;
using Zarn::Localization::LanguageResource;
using Zarn::Localization::LocalizationManager;
using Zarn::Localization::LocalizationSettings;

using ManagerTest = LocalizationFixture;

// The marker default tells a key that was never written from one stored as an empty string.
std::string Stored(const char* key) {
    return platform::Prefs::Current().GetString(key, "<none>");
}

TEST_F(ManagerTest, FirstStartLoadsEnglishAndStoresIt) {
    StandardSet();
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    EXPECT_EQ(Stored("Lang"), "en");
    // The default of -1 proves that the 0 was really written and is not just an absent key.
    EXPECT_EQ(platform::Prefs::Current().GetInt("ForcedEn", -1), 0);
    EXPECT_EQ(LocalizationManager::GetText("nope"), "#ARGH");
    EXPECT_FALSE(LocalizationManager::Has("nope"));
    ASSERT_NE(LocalizationManager::CurrentFont(), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "Latin");
}

// The preference is set after the files but before the first query. A manager that loaded any
// earlier would answer in English here.
TEST_F(ManagerTest, StoredLanguageIsLoadedAtFirstUse) {
    StandardSet();
    platform::Prefs::Current().SetString("Lang", "de");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
}

// Ids are matched exactly: "DE" differs from "de" in case and "de\n" in its line end, so neither
// selects German.
TEST_F(ManagerTest, UnknownOrMalformedIdsActAsEnglish) {
    StandardSet();
    for (const char* id : {"xx", "DE", "", "../../etc/passwd", "de\n"}) {
        SCOPED_TRACE(id);
        // Each round starts from German. Otherwise the English left by the round before would
        // satisfy the checks even if the switch did nothing.
        LocalizationManager::SwitchTo("de");
        LocalizationManager::SwitchTo(id);
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
        EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
        EXPECT_EQ(Stored("Lang"), "en");
    }
    EXPECT_TRUE(LocalizationManager::HasLanguage("de"));
    EXPECT_FALSE(LocalizationManager::HasLanguage("De"));
    EXPECT_EQ(LocalizationManager::GetAllDefinedLanguages(),
              (std::vector<std::string>{"en", "de", "fr", "at", "th"}));
}

// A listed language without texts must not be claimed: the game shows and stores English instead.
TEST_F(ManagerTest, ListedLanguageWithoutResourceFallsBackToEnglish) {
    // "fr" is listed in the settings but has no language file. Starting from "de" shows that the
    // fallback is English and not the language shown before.
    StandardSet();
    LocalizationManager::SwitchTo("de");
    LocalizationManager::SwitchTo("fr");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
    EXPECT_EQ(Stored("Lang"), "en");
}

// Only German has a file here, so a switch to "en" finds nothing to load. The German texts stay,
// yet "Lang" becomes "en": the stored id and the shown texts can differ.
TEST_F(ManagerTest, WithoutEnglishTextsThePreviousTextsStay) {
    Settings("language en\nlanguage de\nfont Latin latin.ttf\n");
    Language("de", "hello = Hallo\n");
    platform::Prefs::Current().SetString("Lang", "de");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
    LocalizationManager::SwitchTo("en");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
    EXPECT_EQ(Stored("Lang"), "en");
}

// The language file alone is not enough, because languages are found through the settings. A
// switch then stores nothing either, so "Lang" keeps its absent marker.
TEST_F(ManagerTest, MissingSettingsLeaveEveryTextUnknown) {
    Language("en", "hello = Hello\n");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "#ARGH");
    LocalizationManager::SwitchTo("en");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "#ARGH");
    EXPECT_EQ(Stored("Lang"), "<none>");
    EXPECT_EQ(LocalizationManager::CurrentFont(), nullptr);
}

TEST_F(ManagerTest, FontFollowsTheLanguageAndSharedResourcesKeepTheFirstFont) {
    StandardSet();
    LocalizationManager::SwitchTo("th");
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "Thai");
    // The settings line "font Thai thai.ttf latin.ttf" gives the name, the main file and then the
    // fallbacks, so exactly one fallback is left.
    EXPECT_EQ(LocalizationManager::CurrentFont()->fallbacks.size(), 1u);
    LocalizationManager::SwitchTo("de");
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "Latin");
    // "at" shares the resource of "de": texts reload, the font stays even when the file now names another.
    Language("de", "@font = Thai\nhello = Servus\n");
    LocalizationManager::SwitchTo("at");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Servus");
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "Latin");
}

// "Missing" is in no font line, so the first font in file order is taken. Asking for the font is
// the first query here, which shows that it triggers the load just as a text does.
TEST_F(ManagerTest, UnlistedFontTakesTheFirstOne) {
    Settings("language en\nfont First a.ttf\nfont Second b.ttf\n");
    Language("en", "@font = Missing\nhello = Hello\n");
    EXPECT_EQ(LocalizationManager::CurrentFont()->name, "First");
}

TEST_F(ManagerTest, ForceEnglishIsStoredAndReappliesTheStoredLanguage) {
    StandardSet();
    LocalizationManager::SwitchTo("de");
    LocalizationManager::SetForceEnglish(true);
    EXPECT_TRUE(LocalizationManager::ForceEnglish());
    EXPECT_EQ(platform::Prefs::Current().GetInt("ForcedEn", -1), 1);
    // The flag is stored as 1, but the texts still follow the stored "Lang", which is "de".
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
}

TEST_F(ManagerTest, TextsWithArguments) {
    StandardSet();
    EXPECT_EQ(LocalizationManager::GetText("pair", {"a", "b"}), "a and b");
    // "{1}" has no argument when only "a" is passed. A known id that fails to format and an
    // unknown id give different markers, so the two cases can be told apart on screen.
    EXPECT_EQ(LocalizationManager::GetText("pair", {"a"}), "#FOARGH");
    EXPECT_EQ(LocalizationManager::GetText("nope", {"a"}), "#ARGH");
}

TEST(CompositeFormat, FollowsTheCompositeRules) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;  // nullptr: does not format
    };
    // A positive width pads on the left and a negative one on the right: "ab" in width 4 gives "
    // ab" and "ab  ". Width counts characters and not bytes, so "été", five bytes in UTF-8,
    // already fills width 3. The "N0" after the colon leaves "5" as it is, and doubled braces give
    // single ones.
    const Case cases[] = {
        {"{0}/{1}", {"3", "7"}, "3/7"}, {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{0}} {0}", {"x"}, "{0} x"},  {"[{0,4}] [{0,-4}]", {"ab"}, "[  ab] [ab  ]"},
        {"[{0,3}]", {"été"}, "[été]"},  {"{0:N0} {0 , 3}", {"5"}, "5   5"},
        {"plain", {}, "plain"},         {"{2}", {"a", "b"}, nullptr},
        {"{0", {"a"}, nullptr},         {"0}", {"a"}, nullptr},
        {"{}", {"a"}, nullptr},         {"{-1}", {"a"}, nullptr},
        {"{0,x}", {"a"}, nullptr},      {"{99999999}", {"a"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const auto result = FormatComposite(c.format, c.args);
        if (c.expected) {
            ASSERT_TRUE(result);
            EXPECT_EQ(*result, c.expected);
        } else {
            EXPECT_FALSE(result);
        }
    }
}

TEST(LanguageResourceFormat, ReadsEntriesFactorsEscapesAndSkipsBadLines) {
    // The input starts with a byte order mark and has both kinds of line end. Three lines are
    // dropped: the one without an equals sign, the one whose factor is no number and the one with
    // a blank in its id. That leaves a, b, a again and empty, in file order.
    const auto resource = LanguageResource::Parse(
        "\xEF\xBB\xBF# comment\r\n@font = Latin\r\n"
        "a = one\n"
        "b [0.8] =  two\\nlines \\\\ \\x \n"
        "no equals sign\n"
        "c [big] = bad factor\n"
        "d e = blank in id\n"
        "a = later one\n"
        "empty =\n",
        "langres-en", "test");
    EXPECT_EQ(resource.fontName, "Latin");
    ASSERT_EQ(resource.localizedStrings.size(), 4u);
    // "\n" becomes a line break, a doubled backslash becomes one, and the unknown escape "\x"
    // stays as written. Blanks around the text are cut.
    EXPECT_EQ(resource.localizedStrings[1].text, "two\nlines \\ \\x");
    EXPECT_FLOAT_EQ(resource.localizedStrings[1].sizeMod, 0.8f);
    EXPECT_FLOAT_EQ(resource.localizedStrings[0].sizeMod, 1.0f);
    EXPECT_EQ(resource.localizedStrings[2].text, "later one");
    EXPECT_EQ(resource.localizedStrings[3].text, "");
}

TEST_F(ManagerTest, LaterEntryOfAnIdWins) {
    Settings("language en\n");
    Language("en", "a = first\na = second\n");
    // The parser keeps both entries of a repeated id; the later one wins only when the manager
    // looks the text up.
    EXPECT_EQ(LocalizationManager::GetText("a"), "second");
}

TEST(LocalizationSettingsFormat, DefaultsAndParsedLists) {
    const LocalizationSettings defaults;
    ASSERT_EQ(defaults.languages.size(), 17u);
    EXPECT_EQ(defaults.GetAllDefinedLanguages().front(), "en");
    EXPECT_EQ(defaults.GetAllDefinedLanguages()[9], "zh-CHT");
    EXPECT_EQ(defaults.languages[16].resourceId, "ru");

    // A language line holds the id, then the resource and the raw file name, both optional. The
    // resource "../x" is rejected with its whole line and "bogus" is skipped, so two languages
    // remain. The font folder is put in front of the main font file and of its fallbacks.
    const auto parsed = LocalizationSettings::Parse(
        "language en\nlanguage at de raw-at\nlanguage bad ../x\nfontFolder /f\nfont A a.ttf b.ttf\nbogus\n",
        "test");
    ASSERT_EQ(parsed.languages.size(), 2u);
    EXPECT_EQ(parsed.languages[1].resourceId, "de");
    EXPECT_EQ(parsed.languages[1].rawFileName, "raw-at");
    ASSERT_EQ(parsed.fonts.size(), 1u);
    EXPECT_EQ(parsed.fonts[0].file, std::filesystem::path("/f/a.ttf"));
    EXPECT_EQ(parsed.fonts[0].fallbacks.at(0), std::filesystem::path("/f/b.ttf"));
}

}  // namespace
