/*
 * Simulates the check by counting polls; the scripted count and result are copied into a check
 * when it is made, so a later ScriptCheck changes only checks made after it.
 */
#include "platform/device/AppServices.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr const char* kAvailable = "available";

int scriptedPolls = 1;
std::string scriptedResult = kAvailable;

}  // namespace

DependencyCheck::DependencyCheck(int pollsUntilComplete, std::string result)
    : pollsLeft_(std::max(pollsUntilComplete, 1)), pending_(std::move(result)) {}

bool DependencyCheck::IsCompleted() {
    // Counts down only until completion, so the result is moved once. With 3 polls the first two
    // calls leave 2 and 1 and return false; the third reaches 0 and returns true.
    if (!completed_ && --pollsLeft_ <= 0) {
        completed_ = true;
        result_ = std::move(pending_);
    }
    return completed_;
}

const std::string& DependencyCheck::Result() const {
    return result_;
}

DependencyCheck AppServices::CheckAndFixDependencies() {
    return DependencyCheck(scriptedPolls, scriptedResult);
}

void AppServices::ScriptCheck(int pollsUntilComplete, std::string result) {
    scriptedPolls = pollsUntilComplete;
    scriptedResult = std::move(result);
}

void AppServices::ResetScript() {
    ScriptCheck(1, kAvailable);
}

}  // namespace platform
