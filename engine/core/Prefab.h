#pragma once
// An object template: what an editor's prefab is, built by code. Instantiating it creates an object of its
// name and runs the build on it; creation callbacks run once the whole template is built.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Object;

struct Prefab {
    std::string name;
    std::function<void(Object&)> build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, std::function<void(Object&)> build) {
    return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

}  // namespace engine
