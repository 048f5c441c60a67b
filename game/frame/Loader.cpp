/*
 * Runs the boot as a chain of awaited coroutines, so each step has ended before the next begins,
 * while a separate routine turns the wheel. The object survives scene changes, which lets the
 * chain go on after MainMenu has replaced the start scene; its last step destroys it. The waits
 * for the age configuration and for ad initialisation have no time limit, so boot cannot pass them
 * early. AdManager hears of progress twice: when the menu is loaded and when the loader ends.
 */
#include "game/frame/Loader.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/ads/game/AdManager.h"
#include "game/core/FirebaseManager.h"
#include "game/data/ConfigDownloader.h"
#include "game/frame/CreationHelper.h"
#include "game/frame/Global.h"
#include "game/frame/Spinner.h"
#include "game/race/input/TouchManager.h"
#include "game/services/notifications/Notifications.h"
#include "platform/prefs/Prefs.h"

void Loader::Awake() {
    engine::DontDestroyOnLoad(GetObject());
    engine::Application::SetScreenNeverSleeps(true);
    ConfigDownloader::Init();
    ConfigDownloader::instance->DownloadConfiguration();
    // A missing key counts as 0. Stored 0, 1 and 2 select levels 0, 2 and 4; another value leaves
    // the current level alone.
    switch (platform::Prefs::Current().GetInt("graphics", 0)) {
        case 0:
            engine::Application::SetQualityLevel(0, false);
            break;
        case 1:
            engine::Application::SetQualityLevel(2, false);
            break;
        case 2:
            engine::Application::SetQualityLevel(4, false);
            break;
        default:
            break;
    }
}

void Loader::Start() {
    AdManager::Instance()->Init();
    Global::SetLastActivity();
    // Started by name, so the string must match the entry in Methods.
    StartRoutine("Load");
    StartRoutine(RotateWheel(), "RotateWheel");
    if (engine::Camera* camera = interfaceCamera.Get()) TouchManager::SetScreenData(*camera);
    TouchManager::blockTouch = true;
}

void Loader::OnDestroy() {
    TouchManager::blockTouch = false;
}

engine::Routine Loader::Load() {
    CreationHelper::SpawnScriptInstance<Notifications>(nullptr);
    co_await engine::WaitFrame{};
    engine::Routine ageTag = HandleAgeTag();
    co_await ageTag;
    engine::Routine mainMenu = LoadMainMenu();
    co_await mainMenu;
    engine::Routine interstitial = WaitForInterstitialCache();
    co_await interstitial;
}

engine::Routine Loader::HandleAgeTag() {
    while (!Zarn::Ads::AgeTagManager::isConfigSet)
        co_await engine::WaitFrame{};
    // An age of -1 means none is stored; with one stored, the window is never created.
    if (Zarn::Ads::AgeTagManager::GetAge() != -1) co_return;
    engine::Object* canvas = engine::Instantiate(engine::Resources::LoadTemplate("AgeTagCanvas"));
    engine::Ref<Zarn::Ads::AgeTagWindow> window =
        canvas ? canvas->GetComponentInChildren<Zarn::Ads::AgeTagWindow>(true) : nullptr;
    // Without the window nobody can be asked; ads then never start, which is the safe side.
    if (!window) co_return;
    window->Show();
    // The reference is tested too, so destroying the window ends the wait just as closing it does.
    while (window && window->isShown)
        co_await engine::WaitFrame{};
    co_await engine::WaitSeconds{1.0f};
}

engine::Routine Loader::LoadMainMenu() {
    engine::Routine dependencies = Zarn::FirebaseManager::InitCoroutine();
    co_await dependencies;
    engine::AsyncOperationRef load = engine::Engine::Current().Scenes().LoadAsync("MainMenu");
    // Without a load operation MarkSceneLoaded is not called, but Load still goes on to the
    // interstitial step.
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    while (load->Progress() < 0.9f)
        co_await engine::WaitFrame{};
    load->SetAllowSceneActivation(true);
    while (!load->IsDone())
        co_await engine::WaitFrame{};
    AdManager::Instance()->MarkSceneLoaded();
}

engine::Routine Loader::WaitForInterstitialCache() {
    // The countdown starts only after ad initialisation, and a timeout of 0 or less means no
    // attempt. With 3 seconds and 0.05-second frames there are about 60 attempts, one per frame.
    float remaining = adLoadTimeout;
    AdManager* ads = AdManager::Instance();
    while (!ads->IsInitFinished())
        co_await engine::WaitFrame{};
    const bool showable = Global::CanShowAds() && ads->CanShowEntryInterstitial();
    ads->Init();
    while (showable && remaining > 0.0f) {
        if (ads->TryShowEntryInterstitial()) {
            co_await engine::WaitSeconds{1.0f};
            break;
        }
        remaining -= engine::Time::DeltaTime();
        co_await engine::WaitFrame{};
    }
    // Set before AdManager is told, so code run by that call already sees the loader as done.
    Global::loaderDone = true;
    ads->MarkLoaderFinished();
    // Leads to OnDestroy, which lets touch input through again.
    engine::Destroy(&GetObject());
}

engine::Routine Loader::RotateWheel() {
    return SpinWheel(wheelObject);
}

const engine::MethodTable& Loader::Methods() const {
    static const auto table = engine::MethodTable::Of<Loader>({
        {"Load", &Loader::Load},
        {"HandleAgeTag", &Loader::HandleAgeTag},
        {"LoadMainMenu", &Loader::LoadMainMenu},
        {"WaitForInterstitialCache", &Loader::WaitForInterstitialCache},
        {"RotateWheel", &Loader::RotateWheel},
    });
    return table;
}
