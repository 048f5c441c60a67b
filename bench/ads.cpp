// The ad framework: the facade's per-frame work while its request queue is idle (goal: at most 2 µs, the
// difference between a frame with the facade and its network module and a frame without), and choosing a
// sub-configuration from a 50 KB configuration with 20 counters (goal: at most 100 µs).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/ads/AdConfigHandler.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/game/AdManager.h"
#include "platform/adsdk/AdPage.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Ads::Internal::AdConfig;
using Zarn::Ads::Internal::AdConfigHandler;

// A frame of an engine that holds only what the ad framework would add to: the SDKs' frame hook.
void FrameWithoutFacade(benchmark::State& state) {
    platform::Prefs::Install(nullptr);
    engine::Engine engine;
    engine.CreateObject("Placeholder");
    platform::adsdk::AdPage::Reset();
    engine.Run(10);
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(FrameWithoutFacade);

// The same frame with the facade started, its AdMob module made and every initial request served.
void FrameWithIdleFacade(benchmark::State& state) {
    platform::Prefs::Install(nullptr);
    platform::Prefs::Current().SetInt("UserAge", 30);
    AdManager::ResetForTests();
    Zarn::Ads::AgeTagManager::isConfigSet = false;
    engine::Engine engine;
    AdManager* ads = AdManager::Instance();
    ads->Init();
    ads->MarkSceneLoaded();
    for (int frame = 0; frame < 60 * 60 && (ads->QueuedRequests() > 0 || !ads->IsModuleInitialized());
         ++frame)
        engine.Step();
    if (ads->QueuedRequests() > 0) state.SkipWithError("the request queue never went idle");
    // The handler's own per-frame step counts play time; it is part of the facade's work.
    for (auto _ : state)
        engine.Step();
    engine::Destroy(&ads->GetObject());
    engine.Step();
    AdManager::ResetForTests();
}
BENCHMARK(FrameWithIdleFacade);

// About 50 KB: 120 regional groups of four candidates each, the catch-all group last.
std::string LargeConfig() {
    std::string counters;
    for (int c = 0; c < 20; ++c) {
        counters += std::string(c ? "," : "") + R"({"name":"counter_)" + std::to_string(c) +
                    R"(","triggers":["counter_gameplay"],"firstCounter":1,"counter":3,"sessionOnly":false})";
    }
    auto sub = [&](int required) {
        return R"({"requiredCounters":[{"counterName":"session","value":)" + std::to_string(required) +
               R"(,"condition":">="}],"entryEnabled":true,"showTriggers":["trigger_interstitial"],"counters":[)" +
               counters + "]}";
    };
    std::string groups;
    for (int g = 0; g < 120; ++g) {
        const std::string region = std::to_string(10 + g % 90);
        groups += std::string(g ? "," : "") + R"({"countries":["x)" + region + "-Q" + region.substr(0, 1) +
                  R"("],)" + R"("subconfigs":[)" + sub(9) + "," + sub(7) + "," + sub(5) + "," + sub(99) +
                  "]}";
        if (groups.size() > 46'000) break;
    }
    groups += R"(,{"countries":["all"],"subconfigs":[)" + sub(99) + "," + sub(1) + "]}";
    return R"({"id":"bench","countryGroups":[)" + groups + "]}";
}

void SelectSubConfig(benchmark::State& state) {
    platform::Prefs::Install(nullptr);
    engine::Engine engine;
    const std::string text = LargeConfig();
    auto& handler = engine.CreateObject("handler").AddComponent<AdConfigHandler>();
    handler.config = *AdConfig::FromJson(text);
    handler.currentLocale = "en-GB";
    for (int c = 0; c < 20; ++c)
        handler.counterStatus.IncrementCounter("counter_" + std::to_string(c), c);
    handler.counterStatus.IncrementCounter("session", 2);
    handler.RefreshSubConfig();
    if (!handler.IsConfigReady()) state.SkipWithError("nothing selectable");
    for (auto _ : state)
        handler.RefreshSubConfig();
    state.counters["documentBytes"] = static_cast<double>(text.size());
}
BENCHMARK(SelectSubConfig);

}  // namespace
