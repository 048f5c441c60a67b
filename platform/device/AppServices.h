#pragma once

#include <string>

namespace platform {

// The app-services SDK's start-up check of its dependencies: the game polls it once a frame until it has
// completed, then reads the result ("available" when the SDK can be used).
class DependencyCheck {
public:
    explicit DependencyCheck(int pollsUntilComplete, std::string result);

    // Counts a poll; true from the poll on which the check completes. It always completes.
    bool IsCompleted();
    // "" until completed.
    const std::string& Result() const;

private:
    int pollsLeft_;
    bool completed_ = false;
    std::string result_;
    std::string pending_;
};

// The stand-in SDK: by default a check completes on its first poll with "available"; tests can make it
// answer later or with another result.
class AppServices {
public:
    static DependencyCheck CheckAndFixDependencies();

    // Polls until a new check completes (at least 1) and what it answers.
    static void ScriptCheck(int pollsUntilComplete, std::string result);
    static void ResetScript();
};

}  // namespace platform
