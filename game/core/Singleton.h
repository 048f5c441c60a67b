#pragma once
// A component of which one instance lives for the whole run and is kept across scene changes: the first one
// placed in a scene, else one made on first use of Instance (from the template its PrefabAttribute names, or
// as a new object named after T). Once the registered instance is destroyed, Instance stays empty for the
// run. T derives from Singleton<T>; a T that overrides Awake or OnDestroy calls the base first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/PrefabAttribute.h"
#include "game/frame/TypeName.h"

namespace Zarn {

template <class T>
class Singleton : public engine::Component {
public:
    // None once the application is quitting, that is once the registered instance has been destroyed.
    static T* Instance() {
        if (isAppQuitting) return nullptr;
        if (!instance) instance = engine::FindObjectOfType<T>();
        if (!instance) {
            T* created = Create();
            if (!instance) instance = created;
        }
        return instance.Get();
    }

    // Each test runs its own engine: forget the previous engine's instance and its quitting state.
    static void ResetForTests() {
        instance.Reset();
        isAppQuitting = false;
    }

protected:
    void Awake() override {
        if (instance && instance.Get() != this) {
            engine::Destroy(&GetObject());
            return;
        }
        instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(GetObject());
    }

    void OnDestroy() override {
        if (instance.Get() != this) return;
        instance.Reset();
        // A singleton goes only when the application shuts down; nothing may bring it back afterwards.
        isAppQuitting = true;
    }

    // True for a duplicate that destroyed itself in Awake: a derived Awake stops there.
    bool IsDuplicate() const { return instance.Get() != this; }

private:
    static T* Create() {
        if constexpr (HasPrefabAttribute<T>) {
            const std::string path(PrefabAttribute<T>::ResourcesPath);
            if (T* made = FromTemplate(path)) return made;
            engine::Log::Error("Prefab at : " + path + " has no " + SimpleTypeName<T>() + " component.");
            // Go on the plain way rather than hand out nothing: callers rely on Instance while running.
        }
        engine::Object& object = engine::CreateObject(SimpleTypeName<T>());
        return &object.AddComponent<T>();
    }

    static T* FromTemplate(const std::string& path) {
        engine::PrefabRef prefab = engine::Resources::LoadTemplate(path);
        if (!prefab) return nullptr;
        engine::Object* object = engine::Instantiate(prefab);
        if (!object) return nullptr;
        if (T* component = object->GetComponent<T>()) return component;
        engine::Destroy(object);
        return nullptr;
    }

    static inline engine::Ref<T> instance;
    static inline bool isAppQuitting = false;
};

}  // namespace Zarn
