/*
 * Finds text files under a root directory by relative path without extension, and keeps prefabs
 * registered by code in a separate map. The first text lookup walks the tree and fills files_,
 * which later lookups reuse until SetRoot drops it; templates_ survives that.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

const std::filesystem::path& Resources::Root() {
    if (root_.empty()) root_ = KD_RESOURCES_DIR;
    return root_;
}

void Resources::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    indexed_ = false;
    files_.clear();
}

void Resources::Index() {
    if (indexed_) return;
    // Set before the walk, so a walk that fails is not retried: lookups use whatever was collected
    // until SetRoot.
    indexed_ = true;
    std::error_code error;
    const auto& root = Root();
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::filesystem::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        // Files a/b.txt and a/b.json share the key a/b; emplace keeps whichever the iterator
        // reaches first.
        files_.emplace(relative.generic_string(), it->path());
    }
}

bool Resources::HasText(std::string_view path) {
    Index();
    return files_.find(path) != files_.end();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    Index();
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    std::ifstream in(it->second, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Resources::RegisterTemplate(std::string path, PrefabRef prefab) {
    templates_[std::move(path)] = std::move(prefab);
}

PrefabRef Resources::LoadTemplate(std::string_view path) {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace engine
