/*
 * Fills one leaderboard row from values handed in by its caller. Awake must have looked up the
 * child renderers before text or picture can show, and IsInitialized reports that this has
 * happened. The row keeps no copy of the score or rank, only what its text meshes and material
 * show, and it passes each new picture on to AvatarsCache.
 */
#include "game/services/FieldUI.h"

#include "engine/physics/BoxCollider.h"
#include "game/services/LeaderboardUI.h"
#include "game/services/Utf8.h"

namespace {

template <class T>
engine::Ref<T> Child(engine::Object& row, std::string_view name) {
    engine::Transform* child = row.GetTransform().Find(name);
    return child ? child->GetObject().GetComponent<T>() : nullptr;
}

}  // namespace

void FieldUI::Awake() {
    avatar_img = Child<engine::MeshRenderer>(GetObject(), "avatar_img");
    name_txt = Child<engine::TextMesh>(GetObject(), "name_txt");
    position_txt = Child<engine::TextMesh>(GetObject(), "position_txt");
    // Names come from other players: shown as typed, never read as markup.
    if (name_txt) name_txt->richText = false;
    // Means that the lookup was done, not that each child was found, so the other methods still
    // test the references.
    _Initialized = true;
}

// A comma goes in where the digits left are a multiple of three: in 12345, before the 3, giving
// "12,345". Widening to long long first lets the lowest int be negated without overflow.
std::string FieldUI::Grouped(int score) {
    const bool negative = score < 0;
    std::string digits =
        std::to_string(negative ? -static_cast<long long>(score) : static_cast<long long>(score));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void FieldUI::UpdateField(const std::string& playername, int score, int rank) {
    const std::string plain = std::to_string(score);
    std::string name = playername;
    const std::size_t length = Utf8::Length(name);
    // A 20-character name with score 12345 makes 25, over 23, so the first 17 characters are kept
    // and dots follow.
    if (length + plain.size() > kMaxLength) {
        const std::size_t keep = plain.size() < kMaxLength - 1 ? kMaxLength - 1 - plain.size() : 0;
        name = Utf8::Prefix(name, keep) + "...";
    }
    if (position_txt) position_txt->text = rank == 0 ? "-" : std::to_string(rank);
    if (name_txt) name_txt->text = score > 0 ? name + " - " + Grouped(score) : name;
}

void FieldUI::Select(bool enabled) {
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
    if (engine::Object* g = glow.Get()) g->SetActive(enabled);
    if (!name_txt) return;
    if (enabled) {
        name_txt->color = _Colors.empty() ? engine::Color(1.0f) : _Colors[0];
        return;
    }
    // The row's object name, not its rank, decides the top-three colour, so renaming these objects
    // in the scene changes it.
    const std::string& rowName = GetObject().Name();
    const bool topThree = rowName == "Field_1" || rowName == "Field_2" || rowName == "Field_3";
    name_txt->color = topThree && _Colors.size() > 1 ? _Colors[1] : engine::Color(1.0f);
}

void FieldUI::UpdateAvatar(const AvatarsCache::Avatar& image) {
    if (!image) return;
    if (engine::MeshRenderer* renderer = avatar_img.Get()) {
        // HideAvatar may have switched the renderer off for an earlier, empty row.
        renderer->SetEnabled(true);
        if (engine::Material* material = renderer->GetMaterial()) material->SetTexture("_MainTex", image);
    }
    if (AvatarsCache::Instance) AvatarsCache::Instance->AddAvatar(image);
}

void FieldUI::HideAvatar() {
    if (engine::MeshRenderer* renderer = avatar_img.Get()) renderer->SetEnabled(false);
}

void FieldUI::ShowPlayer() {
    if (LeaderboardUI::instance) LeaderboardUI::instance->ShowPlayerProfile();
}

const engine::MethodTable& FieldUI::Methods() const {
    static const auto table = engine::MethodTable::Of<FieldUI>({{"ShowPlayer", &FieldUI::ShowPlayer}});
    return table;
}
