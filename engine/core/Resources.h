#pragma once
// Built-in resources: text files under resources/ addressed by their path without extension
// ("CarRotation", "AdConfig"), and object templates registered by code under a resource path.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    static bool HasText(std::string_view path);
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    static void RegisterTemplate(std::string path, PrefabRef prefab);
    static PrefabRef LoadTemplate(std::string_view path);
    static void ClearTemplates() { templates_.clear(); }

private:
    static void Index();
    static inline std::filesystem::path root_;
    static inline bool indexed_ = false;
    static inline std::map<std::string, std::filesystem::path, std::less<>> files_;
    static inline std::map<std::string, PrefabRef, std::less<>> templates_;
};

}  // namespace engine
