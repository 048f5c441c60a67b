#pragma once
// Names the object template a Singleton<T> is made from. A singleton class opts in by specialising it:
//     template <> struct Zarn::PrefabAttribute<MyManager> {
//         static constexpr const char* ResourcesPath = "Managers/MyManager";
//     };
// Without a specialisation the singleton is a new empty object carrying the component.
#include <concepts>
#include <string_view>

namespace Zarn {

template <class T>
struct PrefabAttribute {};

template <class T>
concept HasPrefabAttribute = requires {
    { PrefabAttribute<T>::ResourcesPath } -> std::convertible_to<std::string_view>;
};

}  // namespace Zarn
