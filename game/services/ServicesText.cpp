/*
 * Looks up player texts by id in a fixed table and fills numbered places in a format. The two
 * steps are separate: Get returns the text with its places still open, and Format works on
 * whatever format it is given.
 */
#include "game/services/ServicesText.h"

#include <array>
#include <utility>

namespace {

// English until the localization files carry these ids.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTexts{{
    {"button_leaderboardReset", "RESET IN {0}D {1}:{2}"},
    {"notification_leaderboard", "The weekly leaderboards reset soon. Race now to keep your place!"},
    {"notification_pack", "Your special offer ends in an hour!"},
    {"notification_daily", "Today's police chase is waiting for you."},
    {"gps_offline_popup", "PLEASE CHECK YOUR CONNECTION \nAND SIGN IN TO GAME SERVICES"},
    {"gps_offline_back", "BACK"},
    {"rater_thanks", "THANK YOU FOR YOUR FEEDBACK"},
    {"rater_ok", "OK"},
}};

}  // namespace

std::string ServicesText::Get(std::string_view id) {
    for (const auto& [key, text] : kTexts)
        if (key == id) return std::string(text);
    // An unknown id gives a visible marker instead of an empty text.
    return "#ARGH";
}

// "RESET IN {0}D {1}:{2}" with "2", "05" and "09" becomes "RESET IN 2D 05:09". Inserted arguments
// are not scanned again, so braces inside them stay.
std::string ServicesText::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        // A brace that opens no usable place is copied alone and the scan goes on right behind it,
        // so "{a{0}" still has its "{0}" replaced.
        out += format[i];
    }
    return out;
}
