#pragma once

#include <string>
#include <string_view>

namespace platform {

// The phone's share sheet, e-mail composer and browser on a desktop: builds a mailto: or share: address and
// hands it to xdg-open (started directly, never through a shell). Headless, it only records the address.
class Sharing {
public:
    // With emailAppsOnly "mailto:<recipient>?subject=..&body=..[&attach=..]", otherwise
    // "share:?to=..&subject=..&text=..[&file=..]"; every part is percent-encoded. False when the opener
    // could not be started (reported on stderr).
    static bool Share(const std::string& recipient, const std::string& subject, const std::string& message,
                      const std::string& filePath, bool emailAppsOnly);

    static std::string BuildAddress(const std::string& recipient, const std::string& subject,
                                    const std::string& message, const std::string& filePath,
                                    bool emailAppsOnly);
    // Keeps only RFC 3986 unreserved characters (letters, digits, "-._~"); every other byte becomes %XX.
    static std::string PercentEncode(std::string_view text);

    // Opens an http or https address in the desktop's browser (xdg-open, no shell). False, with nothing
    // opened, for any other address or an address holding spaces or control characters.
    static bool OpenUrl(const std::string& url);

    // The address of the last Share or OpenUrl call, "" before any.
    static std::string LastAddress();
    // Headless (the default) only records; the window app switches it off to hand addresses to xdg-open.
    static void SetHeadless(bool headless);
};

}  // namespace platform
