// Mapping an ad-configuration-sized document (about 10 KB: country groups with sub-configurations, counters,
// string lists and maps) in and out. Goal: at most 50 µs each way.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace {

using platform::json::Fields;

struct Counter {
    bool enabled = true;
    std::optional<std::string> name;
    std::vector<std::string> triggers;
    int firstCounter = 0;
    int counter = 0;
    bool resetOnShow = false;
    std::string comparison = ">=";

    // Key and member alternate, so each name must stay directly before its pointer. The table
    // comes after the members because an in-class static initialiser sees only what is declared
    // above it.
    static constexpr auto jsonFields =
        Fields("enabled", &Counter::enabled, "name", &Counter::name, "triggers", &Counter::triggers,
               "firstCounter", &Counter::firstCounter, "counter", &Counter::counter, "resetOnShow",
               &Counter::resetOnShow, "comparison", &Counter::comparison);
};

// MakeSubConfig fills this by position, as in {"sessions", seed, ">="}, so the order of the
// members matters.
struct Condition {
    std::string counterName = "new";
    int value = 0;
    std::string condition = ">=";

    static constexpr auto jsonFields = Fields("counterName", &Condition::counterName, "value",
                                              &Condition::value, "condition", &Condition::condition);
};

struct SubConfig {
    std::vector<Condition> requiredCounters;
    bool entryEnabled = false;
    std::vector<std::string> showTriggers;
    std::vector<Counter> counters;

    static constexpr auto jsonFields =
        Fields("requiredCounters", &SubConfig::requiredCounters, "entryEnabled", &SubConfig::entryEnabled,
               "showTriggers", &SubConfig::showTriggers, "counters", &SubConfig::counters);
};

struct CountryGroup {
    std::vector<std::string> countries{"all"};
    std::vector<SubConfig> subconfigs;
    // Held by value, so a group carries one more sub-configuration than its list: three with the
    // two that MakeDocument puts there.
    SubConfig defaultConfig;
    std::map<std::string, std::string> labels;

    static constexpr auto jsonFields =
        Fields("countries", &CountryGroup::countries, "subconfigs", &CountryGroup::subconfigs,
               "defaultConfig", &CountryGroup::defaultConfig, "labels", &CountryGroup::labels);
};

// Between them the members cover optional strings, numbers, lists of numbers and of structs, and a
// map of structs, so one document exercises the mapping of each.
struct AdDocument {
    std::optional<std::string> id;
    std::optional<std::string> remoteConfigUrl;
    std::vector<int> appVersionNoAds;
    int remoteTimeout = 5;
    float weight = 1.0f;
    std::vector<CountryGroup> countryGroups;
    std::map<std::string, SubConfig> overrides;

    static constexpr auto jsonFields =
        Fields("id", &AdDocument::id, "remoteConfigUrl", &AdDocument::remoteConfigUrl, "appVersionNoAds",
               &AdDocument::appVersionNoAds, "remoteTimeout", &AdDocument::remoteTimeout, "weight",
               &AdDocument::weight, "countryGroups", &AdDocument::countryGroups, "overrides",
               &AdDocument::overrides);
};

// The seed varies the values but not the shape. Seed 2 requires sessions >= 2 and races < 4,
// enables the entry because 2 is even, and adds counter_2_0 and counter_2_1 with first counts 2
// and 3.
SubConfig MakeSubConfig(int seed) {
    SubConfig sub;
    sub.requiredCounters = {{"sessions", seed, ">="}, {"races", seed * 2, "<"}};
    sub.entryEnabled = seed % 2 == 0;
    sub.showTriggers = {"race_end", "garage_exit", "stage_restart"};
    for (int i = 0; i < 2; ++i) {
        Counter counter;
        counter.name = "counter_" + std::to_string(seed) + "_" + std::to_string(i);
        counter.triggers = {"race_end", "menu_open"};
        counter.firstCounter = seed + i;
        counter.counter = 3;
        sub.counters.push_back(counter);
    }
    return sub;
}

// Built from constants alone, so each run measures the same text. Six groups of three
// sub-configurations and one override make 19, with two counters each: 38 counters.
std::string MakeDocument() {
    AdDocument doc;
    doc.id = "bench-config";
    doc.remoteConfigUrl = "https://cdn.example.net/ads/config.json";
    doc.appVersionNoAds = {90, 91, 95};
    for (int g = 0; g < 6; ++g) {
        CountryGroup group;
        group.countries = {"en-US", "-GB", "de-DE"};
        group.subconfigs = {MakeSubConfig(g), MakeSubConfig(g + 1)};
        group.defaultConfig = MakeSubConfig(g + 2);
        group.labels = {{"tier", std::to_string(g)}, {"note", "group " + std::to_string(g)}};
        doc.countryGroups.push_back(group);
    }
    doc.overrides = {{"holiday", MakeSubConfig(7)}};
    // The text comes from the writer under test, so a change to its output also changes the input
    // and size of the FromJson benchmark.
    return platform::json::ToJson(doc);
}

void FromJson(benchmark::State& state) {
    const std::string text = MakeDocument();
    for (auto _ : state) {
        // A new document each pass, so no strings or lists filled by the previous pass are reused;
        // making and destroying it is part of the time.
        AdDocument doc;
        const bool ok = platform::json::FromJson(text, doc);
        // Keeps the compiler from dropping a parse whose results nothing else reads.
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(doc);
    }
    // Iterations times the text's length, from which the library reports bytes per second.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["documentBytes"] = static_cast<double>(text.size());
}
BENCHMARK(FromJson)->Unit(benchmark::kMicrosecond);

void ToJson(benchmark::State& state) {
    AdDocument doc;
    // Parsed once before the loop, so the timed part is writing only, from a document that has
    // itself been through the reader.
    platform::json::FromJson(MakeDocument(), doc);
    for (auto _ : state) {
        // The string is created and freed within each pass, so its allocation counts towards the
        // time.
        std::string text = platform::json::ToJson(doc);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(ToJson)->Unit(benchmark::kMicrosecond);

}  // namespace
