/*
 * Keeps one manager alive across scenes, offers the prompt when StandardRater, a global flag and
 * the network all agree, and reopens the window for a reward left unclaimed.
 */
#include "game/services/rater/RaterManager.h"

#include "engine/core/Engine.h"
#include "game/data/ParameterManager.h"
#include "game/frame/Global.h"
#include "game/services/rater/StandardRater.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

RaterManager* RaterManager::instance = nullptr;

namespace {

// Read from the plugin parameters on each call, not from a downloaded document.
std::string Trigger() {
    return Zarn::ProjectPluginParameters::ParameterManager::Instance().Get("apprater_trigger");
}

}  // namespace

void RaterManager::Awake() {
    if (instance) {
        engine::Destroy(&GetObject());
        return;
    }
    instance = this;
    StandardRater::Instance().Init();
    engine::DontDestroyOnLoad(GetObject());
    if (engine::Object* window = raterWindow.Get())
        RaterWindowScript = window->GetComponent<RaterWindowNew>();
}

void RaterManager::OnDestroy() {
    // A duplicate destroyed in Awake also comes here and must not clear the pointer to the first
    // manager.
    if (instance == this) instance = nullptr;
}

bool RaterManager::CanShow() const {
    return StandardRater::Instance().CanShow(Trigger()) && Global::canShowRater &&
           platform::Device::IsConnected();
}

bool RaterManager::TryShowing() {
    if (!CanShow()) return false;
    StandardRater::Instance().Show(Trigger());
    return true;
}

void RaterManager::TryShowThanksInShop() {
    if (platform::Prefs::Current().GetInt(RaterWindowNew::OfferPrefsKey, 0) != 1) return;
    engine::Object* window = raterWindow.Get();
    RaterWindowNew* script = RaterController();
    if (!window || !script) return;
    Global::raterWindowActive = true;
    // Activating comes first: OnEnable shows the main panel, and ShopThanks then replaces it with
    // the thanks panel.
    window->SetActive(true);
    script->ShopThanks();
}
