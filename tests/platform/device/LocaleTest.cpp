/*
 * Tests how a language code is taken from a locale name and which environment variable supplies
 * that name.
 */
#include "platform/device/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::Locale;

TEST(Locale, LanguageCodeOfALocaleName) {
    // Accepted codes have two or three lower-case letters before the separator. Upper case, four
    // letters, path characters and the C and POSIX locales give an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"de_DE@euro", "de"}, {"fil_PH", "fil"},
        {"ja", "ja"},          {"zh-TW", "zh"},      {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""},      {"EN_us", ""},
        {"../../x", ""},       {"abcd_EF", ""},      {"", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(Locale::LanguageCodeOf(locale), code) << locale;
}

TEST(Locale, FirstSetVariableWins) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL is set but empty, so it is passed over.
    EXPECT_EQ(Locale::LanguageCode(), "ru");
    ::setenv("LC_ALL", "C", 1);
    // "C" is a value, so LC_ALL wins and "ru" is not used.
    EXPECT_EQ(Locale::LanguageCode(), "");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(Locale::LanguageCode(), "fr");
    ::unsetenv("LANG");
}

}  // namespace
