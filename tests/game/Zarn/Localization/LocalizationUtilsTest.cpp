/*
 * Checks how a system locale maps to a language id and how collections are printed, with their
 * null and empty cases.
 */
#include "game/Zarn/Localization/LocalizationUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/Zarn/Localization/PrintableExtensions.h"

namespace {

using namespace Zarn::Localization;

TEST(LocalizationUtils, SystemLanguageIdUsesTheGamesOwnCodes) {
    // The ids are not always the locale's language part: "da_DK" gives "dk" and "ja_JP" gives
    // "jp". An unsupported language gives the caller's default, while "C" and an empty locale give
    // "xx" instead.
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "jp"}, {"da_DK", "dk"}, {"pt_BR", "pt"}, {"zh_TW", "zh"},
        {"sv_SE", "default"},  {"C", "xx"},     {"", "xx"},
    };
    for (const auto& [locale, id] : cases) {
        ::setenv("LC_ALL", locale, 1);
        ::setenv("LANG", locale, 1);
        EXPECT_EQ(LocalizationUtils::GetSystemLanguageId("default"), id) << locale;
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
}

TEST(PrintableExtensions, OneLineOrOneItemPerLine) {
    using Extensions::Printables::ToPrintableString;
    const std::vector<std::string> items{"a", "b"};
    const std::vector<std::string> none;
    // A bare nullptr carries no element type to deduce, so it is named here. A null collection
    // prints differently from an empty one.
    EXPECT_EQ(ToPrintableString<std::string>(nullptr), "<nullCollection>");
    EXPECT_EQ(ToPrintableString(none), "{}");
    EXPECT_EQ(ToPrintableString(items), "{ a, b }");
    EXPECT_EQ(ToPrintableString(items, true), "{\n  a,\n  b\n}");
    const std::string x = "x";
    const std::vector<const std::string*> pointers{&x, nullptr};
    EXPECT_EQ(ToPrintableString(pointers), "{ x, null }");
    const std::vector<int> numbers{1, 2};
    EXPECT_EQ(ToPrintableString<int>(numbers, false, [](const int& n) { return std::to_string(n * 10); }),
              "{ 10, 20 }");
}

}  // namespace
