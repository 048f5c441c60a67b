/*
 * Turns the command line into an Options value, or into an error text and nothing. The loop in
 * ParseOptions checks each argument's form as it meets it, with small parsers for counts, sizes
 * and language ids. Checks that involve several options wait until the loop ends, so the order of
 * arguments does not matter to them. ApplyLanguage is a later step, since it writes to the stored
 * preferences.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/DeviceClock.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/ads/AdHelper.h"
#include "platform/adsdk/Answer.h"
#include "platform/gameservices/Service.h"
#include "platform/prefs/Prefs.h"

namespace {

// Accepts a whole non-negative decimal number and nothing else: "12x" stops before the end, "-1"
// fails the sign test, and a number too large for int comes back as an error. The value may
// already be written when the result is false, so callers must not use it then.
bool ParseCount(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

// WIDTHxHEIGHT, each from 64 to 16384 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x, so "800x600x2" leaves "600x2" as the height, which ParseCount
    // refuses.
    const std::size_t x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !ParseCount(text.substr(0, x), w) ||
        !ParseCount(text.substr(x + 1), h))
        return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // The outputs are written only after every check has passed, so a refused size leaves the
    // caller's values as they were.
    width = w;
    height = h;
    return true;
}

// DD.MM.YYYY of a day someone alive can be born on, by the device clock (--clock, else the real one).
bool IsBirthDateText(const std::string& text, const std::optional<std::chrono::local_seconds>& clock) {
    using Zarn::Ads::AdHelper;
    AdHelper::Date date;
    char tail = 0;
    // The widths are upper limits, so "1.1.1990" is read like "01.01.1990". The extra %c makes a
    // fourth field out of trailing text, and only exactly three fields pass.
    if (std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &date.day, &date.month, &date.year, &tail) != 3)
        return false;
    if (!clock) return AdHelper::IsBirthDate(date);
    // Drops the time of day, so that 23:59 and 00:00 of one date count as the same today.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(*clock)};
    return AdHelper::IsBirthDate(
        date, {static_cast<int>(static_cast<unsigned>(day.day())),
               static_cast<int>(static_cast<unsigned>(day.month())), static_cast<int>(day.year())});
}

// A language id of the settings' form ("en", "zh-CHT"); which ones exist is the game's business.
bool IsLanguageId(std::string_view text) {
    // Checks only length and characters, so "xx" passes here even if the game has no such
    // language.
    if (text.size() < 2 || text.size() > 10) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    return true;
}

}  // namespace

void ApplyLanguage(const Options& options) {
    // An empty choice leaves the stored language untouched. SetUpPlatform must have installed the
    // preferences before this runs.
    if (options.lang.empty()) return;
    platform::Prefs::Current().SetString(Zarn::Localization::LocalizationManager::PrefsKey, options.lang);
}

// This text is kept by hand apart from the parser, so an option added to ParseOptions has to be
// added here too.
const char* Usage() {
    return "usage: kolvo-drive [--headless] [--frames N] [--data-dir DIR] [--birth-date DD.MM.YYYY] "
           "[--offline]\n"
           "                   [--store ask|approve|cancel|fail|never] [--store-dir DIR]\n"
           "                   [--ads fill|nofill|fail|slow|late-reward|mock] [--url NAME=ADDRESS]\n"
           "                   [--services online|slow|offline|fail] [--dev-notifications]\n"
           "                   [--lang ID] [--clock YYYY-MM-DDTHH:MM] [--verbose] [--script FILE] [--size WxH] "
           "[--fullscreen] "
           "[--no-vsync] [--stats]\n"
           "                   [--screenshot FILE.png --frames N]\n";
}

// An option given twice keeps its last value, except --url, which collects them all. The first bad
// argument ends the parse, and the partly filled options are dropped.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. It does not look at what it takes: after --data-dir, even
        // "--offline" becomes the folder name. At the end of the line it returns nothing and
        // leaves i alone.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v || !ParseCount(*v, options.extraFrames)) {
                error = "--frames needs a count";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = std::string(*v);
        } else if (arg == "--birth-date") {
            auto v = value();
            if (!v) {
                error = "--birth-date needs DD.MM.YYYY";
                return std::nullopt;
            }
            options.birthDate = std::string(*v);
        } else if (arg == "--script") {
            auto v = value();
            if (!v || v->empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            options.script = std::string(*v);
        } else if (arg == "--store") {
            auto v = value();
            if (!v || (*v != "ask" && *v != "approve" && *v != "cancel" && *v != "fail" && *v != "never")) {
                error = "--store needs ask, approve, cancel, fail or never";
                return std::nullopt;
            }
            options.store = std::string(*v);
        } else if (arg == "--ads") {
            auto v = value();
            // The word mock is not left to ParseAnswer; it is accepted beside the answers which
            // that function knows.
            if (!v || (*v != "mock" && !platform::adsdk::ParseAnswer(*v))) {
                error = "--ads needs fill, nofill, fail, slow, late-reward or mock";
                return std::nullopt;
            }
            options.ads = std::string(*v);
        } else if (arg == "--url") {
            auto v = value();
            const std::size_t equals = v ? v->find('=') : std::string_view::npos;
            // The first equals sign splits the pair, so "a=b=c" gives the name "a" and the address
            // "b=c". An empty name or an empty address is refused. A missing value is tested
            // first, because the last test reads v.
            if (!v || equals == 0 || equals == std::string_view::npos || equals + 1 == v->size()) {
                error = "--url needs NAME=ADDRESS";
                return std::nullopt;
            }
            options.urls.emplace_back(std::string(v->substr(0, equals)), std::string(v->substr(equals + 1)));
        } else if (arg == "--store-dir") {
            auto v = value();
            if (!v || v->empty()) {
                error = "--store-dir needs a folder";
                return std::nullopt;
            }
            options.storeDir = std::string(*v);
        } else if (arg == "--clock") {
            auto v = value();
            // A missing value and an unreadable one both end as an empty clock, so one test covers
            // the two.
            options.clock = v ? ParseClock(*v) : std::nullopt;
            if (!options.clock) {
                error = "--clock needs a local time YYYY-MM-DDTHH:MM";
                return std::nullopt;
            }
        } else if (arg == "--lang") {
            auto v = value();
            if (!v || !IsLanguageId(*v)) {
                error = "--lang needs a language id such as en, de or zh-CHT";
                return std::nullopt;
            }
            options.lang = std::string(*v);
        } else if (arg == "--services") {
            auto v = value();
            // The text is stored rather than the parsed mode. InstallPlayerServices parses it
            // again and uses the result directly, so only text that ParseMode accepts may be kept.
            if (!v || !platform::gameservices::ParseMode(*v)) {
                error = "--services needs online, slow, offline or fail";
                return std::nullopt;
            }
            options.services = std::string(*v);
        } else if (arg == "--dev-notifications") {
            options.devNotifications = true;
        } else if (arg == "--size") {
            auto v = value();
            if (!v || !ParseSize(*v, options.window.width, options.window.height)) {
                error = "--size needs WIDTHxHEIGHT";
                return std::nullopt;
            }
        } else if (arg == "--fullscreen") {
            options.window.fullscreen = true;
        } else if (arg == "--no-vsync") {
            options.window.vsync = false;
        } else if (arg == "--stats") {
            options.window.stats = true;
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            options.window.screenshot = std::string(*v);
        } else {
            error = "unknown argument: " + std::string(arg);
            return std::nullopt;
        }
    }
    // Runs after the loop because --clock may come after --birth-date and decides which day counts
    // as today. The default birth date goes through the same check.
    if (!IsBirthDateText(options.birthDate, options.clock)) {
        error = "--birth-date " + options.birthDate +
                ": not a birth date (DD.MM.YYYY, before today and at most 150 years back)";
        return std::nullopt;
    }
    options.window.frames = options.extraFrames;
    if (!options.script.empty() && !options.window.screenshot.empty()) {
        error = "--script takes its screenshots with its own shot lines";
        return std::nullopt;
    }
    // Zero is also the default count, so "--frames 0" is treated like no --frames at all.
    if (!options.window.screenshot.empty() && (options.headless || options.extraFrames == 0)) {
        error = "--screenshot needs the window and --frames N";
        return std::nullopt;
    }
    return options;
}
