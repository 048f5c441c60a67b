/*
 * Holds named integer counters in a map and converts them to and from JSON. FindCounter looks
 * without changing the store, while the methods that read or change one value by name go through
 * GetCounter and create a missing counter on the spot, as a lifetime one with value 0. A
 * session-only counter therefore has to be declared through EnsureCounterCreated before a value
 * method touches its name.
 */
#include "game/ads/AdCounterStatus.h"

#include "game/ads/networks/Logger.h"
#include "platform/json/Json.h"

namespace Zarn::Ads::Internal {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string AdCounterStatus::AdCounter::ToString() const {
    return "[AdCounter: name=" + name + ", value=" + std::to_string(value) +
           ", sessionOnly=" + Bool(sessionOnly) + "]";
}

bool AdCounterStatus::CounterExists(const std::string& name) const {
    return counters.count(name) > 0;
}

const AdCounterStatus::AdCounter* AdCounterStatus::FindCounter(const std::string& name) const {
    auto it = counters.find(name);
    return it == counters.end() ? nullptr : &it->second;
}

// The pointer leads into the map's own node, so adding other counters later leaves it valid.
AdCounterStatus::AdCounter* AdCounterStatus::GetCounter(const std::string& name, bool createNewIfNotFound) {
    auto it = counters.find(name);
    if (it != counters.end()) return &it->second;
    if (!createNewIfNotFound) return nullptr;
    Logger::Log(LogTag, "Creating counter: " + name);
    return &counters.emplace(name, AdCounter{name, 0, false}).first->second;
}

void AdCounterStatus::EnsureCounterCreated(const std::string& name, bool sessionOnly) {
    auto it = counters.find(name);
    if (it == counters.end()) {
        Logger::Log(LogTag, "Creating counter: " + name);
        counters.emplace(name, AdCounter{name, 0, sessionOnly});
        return;
    }
    // Matching scopes leave the counter and its value as they are, so declaring the same counter
    // again is harmless.
    if (it->second.sessionOnly != sessionOnly)
        throw ScopeError("Ad config exception! Attempting to change scope of a counter: " + name + " from " +
                         Bool(it->second.sessionOnly) + " to " + Bool(sessionOnly));
}

// Tells beforehand whether EnsureCounterCreated would throw, without creating anything.
bool AdCounterStatus::CounterExistsOrCanBeCreated(const std::string& name, bool sessionOnly) const {
    const AdCounter* counter = FindCounter(name);
    return !counter || counter->sessionOnly == sessionOnly;
}

// Not const, because reading an unknown name adds it, and ToJson then writes it out too.
int AdCounterStatus::GetCounterValue(const std::string& name) {
    return GetCounter(name, true)->value;
}

void AdCounterStatus::IncrementCounter(const std::string& name, int amount) {
    GetCounter(name, true)->value += amount;
}

void AdCounterStatus::DecrementCounter(const std::string& name, int amount) {
    GetCounter(name, true)->value -= amount;
}

void AdCounterStatus::ResetCounter(const std::string& name) {
    GetCounter(name, true)->value = 0;
}

void AdCounterStatus::SetCounterValue(const std::string& name, int value) {
    GetCounter(name, true)->value = value;
}

void AdCounterStatus::ResetAllSessionCounters() {
    for (auto& [name, counter] : counters)
        if (counter.sessionOnly) counter.value = 0;
}

// An empty text leaves `error` untouched, so a caller can tell "nothing stored" from "stored but
// unreadable".
std::optional<AdCounterStatus> AdCounterStatus::FromJson(const std::string& text, std::string* error) {
    if (text.empty()) return std::nullopt;
    AdCounterStatus store;
    if (!platform::json::FromJson(text, store, error)) return std::nullopt;
    for (auto& [key, counter] : store.counters) {
        // The key is the name; an entry written without one takes its key.
        if (counter.name.empty()) counter.name = key;
        if (counter.name != key) {
            if (error) *error = "counter \"" + key + "\" holds the name \"" + counter.name + "\"";
            return std::nullopt;
        }
    }
    return store;
}

std::string AdCounterStatus::ToJson() const {
    return platform::json::ToJson(*this);
}

std::vector<std::string> AdCounterStatus::GetAllCounterNames() const {
    std::vector<std::string> names;
    for (const auto& [name, counter] : counters)
        names.push_back(name);
    return names;
}

// The scope flag is copied along with the value, and this store keeps its session counters.
AdCounterStatus AdCounterStatus::GetCloneWithLifetimeValues() const {
    AdCounterStatus clone;
    for (const auto& [name, counter] : counters) {
        Logger::Log(LogTag, "Trying counter: " + name + " -> " + Bool(counter.sessionOnly));
        if (!counter.sessionOnly) clone.counters.emplace(name, counter);
    }
    return clone;
}

// Takes over values but not scopes, and leaves counters that `other` lacks alone: a=1, b=2 taking
// b=5, c=7 gives a=1, b=5, c=7, with c created as a lifetime counter.
void AdCounterStatus::SetValuesFrom(const AdCounterStatus& other) {
    for (const auto& [name, counter] : other.counters)
        GetCounter(name, true)->value = counter.value;
}

std::string AdCounterStatus::GetDebugString() const {
    std::string text;
    for (const auto& [name, counter] : counters)
        text += counter.ToString() + "\n";
    return text;
}

}  // namespace Zarn::Ads::Internal
