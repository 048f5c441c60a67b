/*
 * Looks up player pictures by player id, first among the textures held in memory and then as a PNG
 * under avatars/. A texture's name is its id and serves as both memory key and file name, so it
 * must be set before the texture is handed over. A picture decoded from disk joins the memory
 * list, which makes the next lookup of that id a memory hit.
 */
#include "game/services/AvatarsCache.h"

#include <filesystem>

#include "platform/files/Files.h"
#include "platform/gameservices/Avatar.h"

AvatarsCache* AvatarsCache::Instance = nullptr;

void AvatarsCache::Awake() {
    if (!Instance) Instance = this;
}

void AvatarsCache::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Keeps the id a single plain name, so the path built from it stays inside avatars/: "a/b" fails
// on its slash and a 65-byte id on its length.
bool AvatarsCache::IsFileId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdBytes || id == "." || id == "..") return false;
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::string> AvatarsCache::FilePath(const std::string& id) {
    if (!IsFileId(id)) return std::nullopt;
    const auto path = platform::Files::PersistentFile("avatars/" + id);
    if (!path) return std::nullopt;
    return path->string();
}

AvatarsCache::Avatar AvatarsCache::GetAvatar(const std::string& userId) {
    for (const Avatar& avatar : _Avatars)
        if (avatar->name == userId) return avatar;
    return GetAvatarFromFile(userId);
}

// Does not search the memory list itself. GetAvatar does that first, which keeps one entry per id.
AvatarsCache::Avatar AvatarsCache::GetAvatarFromFile(const std::string& texName) {
    const auto path = FilePath(texName);
    if (!path) return nullptr;
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) return nullptr;
    const auto bytes = platform::Files::ReadText(*path);
    std::optional<platform::gameservices::Image> image;
    if (bytes) image = platform::gameservices::Avatar::DecodePng({bytes->begin(), bytes->end()});
    if (!image) {
        // A broken picture would be read and refused on every visit; the service sends a good one again.
        std::filesystem::remove(*path, error);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = texName;
    texture->width = image->width;
    texture->height = image->height;
    texture->pixels = std::move(image->pixels);
    _Avatars.push_back(texture);
    return texture;
}

void AvatarsCache::AddAvatar(const Avatar& texture) {
    if (!texture) return;
    // The first picture under a name wins; a later one with the same name changes neither memory
    // nor disk.
    for (const Avatar& avatar : _Avatars)
        if (avatar->name == texture->name) return;
    _Avatars.push_back(texture);
    const auto path = FilePath(texture->name);
    if (!path) return;
    platform::gameservices::Image image{texture->width, texture->height, texture->pixels};
    const auto png = platform::gameservices::Avatar::EncodePng(image);
    if (png.empty()) return;
    // Written to a temporary name and renamed, so a crash never leaves half a picture; a failure keeps only
    // the memory copy.
    platform::Files::WriteText(*path,
                               std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}
