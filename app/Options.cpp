#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace {

bool ParseCount(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

const char* Usage() {
    return "usage: kolvo-drive [--headless] [--frames N] [--data-dir DIR] [--birth-date DD.MM.YYYY] [--offline]\n"
           "                   [--verbose]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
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
        } else {
            error = "unknown argument: " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}
