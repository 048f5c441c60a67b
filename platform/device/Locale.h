#pragma once
// The device's language. On the desktop it comes from the environment (LC_ALL, then LC_MESSAGES, then LANG,
// the first one set), reduced to its language code: "pt_BR.UTF-8" reads as "pt".
#include <string>
#include <string_view>

namespace platform {

class Locale {
public:
    // Two or three lowercase letters; "" when the environment names no language ("C", "POSIX", unset) or
    // names it in a form that is not a language code.
    static std::string LanguageCode();
    // The language code of one locale name, by the same rule.
    static std::string LanguageCodeOf(std::string_view locale);
    // A code of 2 or 3 lowercase ASCII letters: the only form that may become part of a resource name.
    static bool IsLanguageCode(std::string_view code);
};

}  // namespace platform
