/*
 * Keeps the current answer in one atomic, turns answers into text and back, and derives a
 * request's delay from the answer.
 */
#include "platform/adsdk/Answer.h"

#include <atomic>

namespace platform::adsdk {

namespace {
std::atomic<Answer> current{Answer::fill};
}  // namespace

void SetAnswer(Answer answer) {
    current.store(answer);
}

Answer GetAnswer() {
    return current.load();
}

// Compares the text with Name for each listed answer, so the spellings are kept in one place; a
// new answer must join this list to be parsed.
std::optional<Answer> ParseAnswer(std::string_view text) {
    for (Answer answer : {Answer::fill, Answer::nofill, Answer::fail, Answer::slow, Answer::lateReward})
        if (text == Name(answer)) return answer;
    return std::nullopt;
}

const char* Name(Answer answer) {
    switch (answer) {
        case Answer::nofill:
            return "nofill";
        case Answer::fail:
            return "fail";
        case Answer::slow:
            return "slow";
        case Answer::lateReward:
            return "late-reward";
        case Answer::fill:
            break;
    }
    return "fill";
}

double LoadSeconds(bool rewarded) {
    switch (GetAnswer()) {
        case Answer::nofill:
            return 0.8;
        case Answer::slow:
            // Beyond the facade's 3 s wait for a request and its 5 s wait for the entry interstitial.
            return rewarded ? 6.5 : 6.0;
        // fail and lateReward load as fast as fill, since they make a difference only once the ad
        // is shown.
        default:
            return rewarded ? 1.5 : 1.0;
    }
}

}  // namespace platform::adsdk
