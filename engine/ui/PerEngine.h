#pragma once
// One instance of a subsystem per engine, made on first use. The engine's frame hooks hold the only owning
// pointers, so the instance goes with the engine that ran it and the next engine gets a fresh one. T provides
// `void Install(Engine&, const std::shared_ptr<T>& self)`, which adds at least one hook capturing `self`.
// Do not keep the returned reference past the engine's life.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
T& PerEngine() {
    static std::weak_ptr<T> current;
    if (auto live = current.lock()) return *live;
    auto made = std::make_shared<T>();
    current = made;
    made->Install(Engine::Current(), made);
    return *made;
}

}  // namespace engine
