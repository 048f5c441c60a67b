#pragma once
// How the simulated ad networks answer, for scripts and tests (--ads): fill every request, fill none, fill
// but fail every show, fill too slowly for the start-up waits, or report a rewarded video's reward only
// after its close. Read from the SDK threads, so it is an atomic.
#include <optional>
#include <string_view>

namespace platform::adsdk {

enum class Answer { fill, nofill, fail, slow, lateReward };

void SetAnswer(Answer answer);
Answer GetAnswer();
// "fill", "nofill", "fail", "slow", "late-reward"; none for anything else.
std::optional<Answer> ParseAnswer(std::string_view text);
const char* Name(Answer answer);

// Seconds of the SDK's clock from a request to its answer, by the current answer.
double LoadSeconds(bool rewarded);

}  // namespace platform::adsdk
