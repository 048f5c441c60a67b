#pragma once
// The ad framework's facade: the one object through which the game asks for ads. T is the game's concrete
// facade. It is made on first use as the persistent object "AdManager" and brings the age gate with it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/ads/AgeTagManager.h"

namespace Zarn::Ads {

template <class T>
class AdManagerBase : public engine::Component {
public:
    static inline const std::string LogTag = "[AdManagerBase] ";

    static T* Instance() {
        if (T* alive = instance.Get()) return alive;
        if (applicationIsQuitting) return nullptr;
        engine::Object& object = engine::CreateObject("AdManager");
        engine::DontDestroyOnLoad(object);
        instance = &object.template AddComponent<T>();
        return instance.Get();
    }

    virtual void Init() = 0;

    // The loader's calls at start-up, in this order.
    void MarkSceneLoaded() { sceneLoaded = true; }
    bool IsInitFinished() const { return ageTagManager && AgeTagManager::isConfigSet && sceneLoaded; }
    bool CanShowEntryInterstitial() const { return false; }
    bool TryShowEntryInterstitial() { return CanShowEntryInterstitial(); }
    void MarkLoaderFinished() { loaderFinished = true; }

    bool CanShowInGameInterstitial(const std::string& /*trigger*/) const { return false; }
    void ShowInGameInterstitial(const std::string& /*trigger*/) {}

    // For tests: forget the facade of an engine that is gone.
    static void ResetForTests() {
        instance.Reset();
        applicationIsQuitting = false;
    }

protected:
    void Init(bool /*parameters*/) {
        ageTagManager = &GetObject().template AddComponent<AgeTagManager>();
        ageTagManager->DownloadAndSetConfig([] { return true; });
    }

    void OnDestroy() override {
        if (instance.Get() == this) applicationIsQuitting = true;
    }

    engine::Ref<AgeTagManager> ageTagManager;
    bool sceneLoaded = false;
    bool loaderFinished = false;

private:
    static inline engine::Ref<T> instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Zarn::Ads
