#pragma once
// The store of named ad counters: some kept for the lifetime of the installation, some for one run only
// (zeroed each time the store is loaded). Stored as JSON under "AdM_Counters".
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/Fields.h"

namespace Zarn::Ads::Internal {

class AdCounterStatus {
public:
    struct AdCounter {
        std::string name;
        int value = 0;
        bool sessionOnly = false;

        // "[AdCounter: name=session, value=3, sessionOnly=False]"
        std::string ToString() const;

        static constexpr auto jsonFields = platform::json::Fields(
            "name", &AdCounter::name, "value", &AdCounter::value, "sessionOnly", &AdCounter::sessionOnly);
    };

    // Raised when a counter would change between session-only and lifetime.
    class ScopeError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static inline const std::string LogTag = "[AdCounterStatus]";

    bool CounterExists(const std::string& name) const;
    AdCounter* GetCounter(const std::string& name, bool createNewIfNotFound);
    const AdCounter* FindCounter(const std::string& name) const;
    void EnsureCounterCreated(const std::string& name, bool sessionOnly);
    bool CounterExistsOrCanBeCreated(const std::string& name, bool sessionOnly) const;
    int GetCounterValue(const std::string& name);
    void IncrementCounter(const std::string& name, int amount);
    void DecrementCounter(const std::string& name, int amount);
    void ResetCounter(const std::string& name);
    void SetCounterValue(const std::string& name, int value);
    void ResetAllSessionCounters();

    // None for an empty text; a text that does not parse (or whose entries disagree with their keys) also
    // gives none, with the reason in `error`.
    static std::optional<AdCounterStatus> FromJson(const std::string& text, std::string* error = nullptr);
    std::string ToJson() const;

    int GetCounterCount() const { return static_cast<int>(counters.size()); }
    std::vector<std::string> GetAllCounterNames() const;
    bool HasAnyCounters() const { return !counters.empty(); }
    AdCounterStatus GetCloneWithLifetimeValues() const;
    void SetValuesFrom(const AdCounterStatus& other);
    std::string GetDebugString() const;
    const std::map<std::string, AdCounter>& Counters() const { return counters; }

private:
    std::map<std::string, AdCounter> counters;

public:
    static constexpr auto jsonFields = platform::json::Fields("counters", &AdCounterStatus::counters);
};

}  // namespace Zarn::Ads::Internal
