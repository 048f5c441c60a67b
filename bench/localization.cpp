// What texts cost: GetText of a known id (goal: at most 100 ns), GetText with arguments (goal: at most
// 1 microsecond with two; measured with the three of the leaderboard countdown, the game's longest), and
// switching to a new language with every label of the race scene refreshed (goal: at most 5 milliseconds).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/Zarn/Localization/LocalizationUtils.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Localization::LocalizationManager;

void GetTextOfAKnownId(benchmark::State& state) {
    platform::Prefs::Install(nullptr);
    LocalizationManager::Reset();
    LocalizationManager::SwitchTo("de");
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizationManager::GetText("race_score"));
}
BENCHMARK(GetTextOfAKnownId);

void GetTextWithArguments(benchmark::State& state) {
    platform::Prefs::Install(nullptr);
    LocalizationManager::Reset();
    LocalizationManager::SwitchTo("de");
    const std::vector<std::string> args{"3", "14", "59"};
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizationManager::GetText("button_leaderboardReset", args));
}
BENCHMARK(GetTextWithArguments);

// Alternates two languages with different texts and fonts, so every switch loads a new resource.
void SwitchToWithRaceLabels(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    platform::Prefs::Install(nullptr);
    LocalizationManager::Reset();
    engine::Engine engine;
    content::Register(engine);
    engine.Scenes().LoadNow(content::kRaceScenes[0]);
    engine.Step();
    const auto labels = Zarn::Localization::LocalizationUtils::GetAllSceneFontLabels().size();
    bool thai = false;
    for (auto _ : state) {
        thai = !thai;
        LocalizationManager::SwitchTo(thai ? "th" : "ru");
    }
    state.counters["labels"] = static_cast<double>(labels);
    engine::Log::SetSink({});
}
BENCHMARK(SwitchToWithRaceLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
