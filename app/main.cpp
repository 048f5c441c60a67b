#include <cstdio>
#include <memory>
#include <optional>

#include "app/DeviceClock.h"
#include "app/HeadlessBoot.h"
#include "app/Options.h"
#include "app/PlatformSetup.h"
#include "app/PlayerServices.h"
#include "app/RaceDriver.h"
#include "app/Script.h"
#include "app/WindowApp.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdFacade.h"
#include "game/frame/Global.h"
#include "platform/adsdk/AdPage.h"
#include "platform/adsdk/Answer.h"
#include "platform/device/Device.h"
#include "platform/device/Sharing.h"
#include "platform/files/Files.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"
#include "platform/store/Store.h"

namespace {

// The simulated store: the player answers at its sheet in the window; headless runs approve unless told.
// Its receipts are its own database in the data folder, apart from the game's preferences.
void InstallStore(const Options& options) {
    namespace store = platform::store;
    const std::filesystem::path folder = options.storeDir.empty()
                                             ? platform::Files::PersistentDataPath() / "store"
                                             : std::filesystem::path(options.storeDir);
    auto installed = std::make_unique<store::Store>(store::PriceList::BuiltIn(), folder / "receipts.sqlite");
    // A script plays in a window nobody touches: it approves too.
    const bool unattended = options.headless || !options.script.empty();
    const std::string answer = !options.store.empty() ? options.store : unattended ? "approve" : "ask";
    installed->SetAnswer(*store::ParseAnswer(answer));
    store::Store::Install(std::move(installed));
}

// The simulated ad networks answer as --ads says; unattended, an ad page closes itself once it has played.
void InstallAds(const Options& options) {
    for (const auto& [name, address] : options.urls)
        platform::http::Settings::Set(name, address);
    Zarn::Ads::AdFacade::useMockAds = options.ads == "mock";
    platform::adsdk::SetAnswer(
        platform::adsdk::ParseAnswer(options.ads).value_or(platform::adsdk::Answer::fill));
    platform::adsdk::AdPage::SetAutoClose(options.headless || !options.script.empty());
}

// Boots to the main menu (in the window when there is one) and runs the menu script there.
int RunScripted(engine::Engine& engine, const Options& options) {
    std::optional<WindowSession> window;
    if (!options.headless) {
        WindowOptions view = options.window;
        // The script plays; the window only shows it.
        view.viewOnly = true;
        view.frames = 0;
        window.emplace(engine, view);
        if (!window->Ok()) {
            std::fprintf(stderr, "error: the window did not open: %s\n", window->Error().c_str());
            return 1;
        }
    }
    const BootResult boot = BootToMainMenu(engine, options);
    int status = 1;
    if (boot.reachedMenu)
        status = RunScript(engine, options.script, window ? &*window : nullptr);
    else
        std::fprintf(stderr, "error: %s\n", boot.error.c_str());
    if (window && window->Finish() != 0 && status == 0) status = 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto race = ParseRaceOptions(argc, argv)) return RunRace(*race);
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (!SetUpPlatform(*options, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    // A scripted window run (a screenshot) opens no browser.
    platform::Sharing::SetHeadless(options->headless || !options->window.screenshot.empty() ||
                                   !options->script.empty());
    InstallStore(*options);
    InstallPlayerServices(*options);
    InstallAds(*options);
    ApplyLanguage(*options);

    int status = 0;
    {
        engine::Engine engine;
        engine.AddHook(engine::FramePhase::EndOfFrame, [] { platform::Prefs::Current().CommitFrame(); });
        content::Register(engine);
        AddDeveloperScreens(engine, *options);
        if (options->clock) StartDeviceClock(engine, *options->clock);
        if (!options->script.empty()) {
            status = RunScripted(engine, *options);
        } else if (!options->headless) {
            status = RunWindow(engine, options->window);
        } else if (BootResult boot = BootToMainMenu(engine, *options); boot.reachedMenu) {
            engine.Run(options->extraFrames);
        } else {
            std::fprintf(stderr, "error: %s\n", boot.error.c_str());
            status = 1;
        }
        if (options->script.empty()) std::printf("%s\n", DescribeState(Global::loaderDone).c_str());
        engine.Quit();
    }
    platform::Prefs::Current().Save();
    return status;
}
