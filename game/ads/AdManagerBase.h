#pragma once
// The ad framework's facade: the one object through which the game asks for ads. T is the game's concrete
// facade; it is made on first use as the persistent object "AdManager". The work is in AdFacade.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/ads/AdFacade.h"

namespace Zarn::Ads {

template <class T>
class AdManagerBase : public AdFacade {
public:
    static T* Instance() {
        if (T* alive = instance.Get()) return alive;
        if (applicationIsQuitting) return nullptr;
        engine::Object& object = engine::CreateObject("AdManager");
        engine::DontDestroyOnLoad(object);
        instance = &object.template AddComponent<T>();
        return instance.Get();
    }

    // The facade if one was made; makes none (a race run on its own has no ad framework).
    static T* Existing() { return instance.Get(); }

    // For tests: forget the facade of an engine that is gone.
    static void ResetForTests() {
        instance.Reset();
        applicationIsQuitting = false;
    }

protected:
    void OnDestroyInternal() override {
        if (instance.Get() == this) applicationIsQuitting = true;
    }

private:
    static inline engine::Ref<T> instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Zarn::Ads
