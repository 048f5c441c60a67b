/*
 * Cuts a locale name at its first separator and accepts what is left only as a language code.
 */
#include "platform/device/Locale.h"

#include <cstdlib>

namespace platform {

bool Locale::IsLanguageCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string Locale::LanguageCodeOf(std::string_view locale) {
    // With no separator the whole name is kept: "de" stays "de", while "C.UTF-8" becomes "C" and
    // fails the length test.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    return IsLanguageCode(code) ? std::string(code) : std::string();
}

std::string Locale::LanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even when it gives no code: LC_ALL=C hides
        // LANG=de_DE.
        if (value && *value) return LanguageCodeOf(value);
    }
    return {};
}

}  // namespace platform
