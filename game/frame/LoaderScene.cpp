/*
 * Polls the shared load operation each frame and, once it is done, starts loading the target
 * scene. Both Global::loadingOperation and Global::sceneToLoad must be set by then; an empty
 * operation just keeps it waiting.
 */
#include "game/frame/LoaderScene.h"

#include "engine/core/Engine.h"
#include "game/ads/game/AdManager.h"
#include "game/frame/Global.h"
#include "game/frame/Spinner.h"

namespace {
const char* const kMenuTrigger = "trigger_interstitial";
}

void LoaderScene::Start() {
    StartRoutine(RotateWheel(), "RotateWheel");
}

void LoaderScene::Update() {
    if (onlyOnce) return;
    if (!Global::loadingOperation || !Global::loadingOperation->IsDone()) return;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    scenes.UnloadUnusedAssets();
    scenes.LoadAsync(Global::sceneToLoad);
    // Update keeps running during the asynchronous load; without this flag every further frame
    // would start another one.
    onlyOnce = true;
    if (Global::sceneToLoad == "MainMenu") {
        AdManager* ads = AdManager::Instance();
        if (ads && ads->CanShowInGameInterstitial(kMenuTrigger)) ads->ShowInGameInterstitial(kMenuTrigger);
    }
}

engine::Routine LoaderScene::RotateWheel() {
    return SpinWheel(wheelObject);
}

const engine::MethodTable& LoaderScene::Methods() const {
    static const auto table =
        engine::MethodTable::Of<LoaderScene>({{"RotateWheel", &LoaderScene::RotateWheel}});
    return table;
}
