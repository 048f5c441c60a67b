#pragma once
// One row of the leaderboard panel: rank, name with score, the player's picture and the glow that marks
// the player's own row (whose collider is the touch target that opens the profile card).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/services/AvatarsCache.h"

class FieldUI : public engine::Component {
public:
    // Set in the scene: [0] the name colour of the player's own row, [1] that of the top three rows.
    std::vector<engine::Color> _Colors{engine::Color(1.0f, 0.85f, 0.2f, 1.0f),
                                       engine::Color(0.5f, 0.9f, 1.0f, 1.0f)};
    engine::Ref<engine::Object> glow;

    // Found among the row's children at creation.
    engine::Ref<engine::MeshRenderer> avatar_img;
    engine::Ref<engine::TextMesh> name_txt;
    engine::Ref<engine::TextMesh> position_txt;

    static constexpr std::size_t kMaxLength = 23;

    // The name is cut (by characters) so that name and score fit kMaxLength characters.
    void UpdateField(const std::string& playername, int score, int rank);
    void Select(bool enabled);
    void UpdateAvatar(const AvatarsCache::Avatar& image);
    void HideAvatar();
    void ShowPlayer();
    bool IsInitialized() const { return _Initialized; }

    // The score with thousands separators, "12,345".
    static std::string Grouped(int score);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;

private:
    bool _Initialized = false;
};
