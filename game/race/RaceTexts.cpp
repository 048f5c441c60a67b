#include "game/race/RaceTexts.h"

#include <map>

namespace {

// English, until the localization tables take over.
const std::map<std::string, std::string, std::less<>> kEnglish = {
    {"tutorial_acc", "Hold to accelerate"},
    {"tutorial_slowDown", "Hold to slow down"},
    {"tutorial_turnLeft", "Hold to turn left"},
    {"tutorial_turnRight", "Hold to turn right"},
    {"tutorial_swipeCar", "Swipe to steer"},
    {"race_success", "SUCCESS!"},
    {"race_failed", "FAILED"},
    {"race_no_video", "NO VIDEO AVAILABLE"},
    {"race_no_internet", "NO INTERNET"},
    {"race_double_cash_no_ads", "DOUBLE CASH FOREVER\n+ NO ADS"},
    {"race_no_ads_forever", "NO ADS FOREVER"},
    {"race_double_cash_forever", "DOUBLE CASH FOREVER"},
    {"race_not_enough_currency", "You don't have enough currency"},
    {"race_ok", "OK"},
    {"race_refill_question", "Do you want to refill your gas?"},
};

}  // namespace

std::string RaceTexts::Get(const std::string& id) {
    const auto found = kEnglish.find(id);
    return found == kEnglish.end() ? "#ARGH" : found->second;
}
