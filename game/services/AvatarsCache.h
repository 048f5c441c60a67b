#pragma once
// Player pictures kept in memory for the life of the cache and as PNG files in the data folder's "avatars/"
// subfolder, so a picture the service sent once is not asked for again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

class AvatarsCache : public engine::Component {
public:
    using Avatar = std::shared_ptr<const engine::Texture>;

    static constexpr std::size_t kMaxIdBytes = 64;

    static AvatarsCache* Instance;

    // Memory first, then the file; none when neither holds one.
    Avatar GetAvatar(const std::string& userId);
    // Keeps the image (named by its player id) in memory and writes its file once; an image without a
    // usable id stays in memory only.
    void AddAvatar(const Avatar& texture);
    // A file that does not decode is deleted and reads as none.
    Avatar GetAvatarFromFile(const std::string& texName);

    // An id serves as a file name only when it is 1..kMaxIdBytes bytes of letters, digits, "-", "_" or ".",
    // and not "." or "..".
    static bool IsFileId(const std::string& id);
    static std::optional<std::string> FilePath(const std::string& id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Avatar> _Avatars;
};
