/*
 * Switches the leaderboard panel between its views, slides it in and out, and hands new avatars to
 * the rows. Button handlers change what is shown first and then ask GPSManager for data, doing
 * without the request when there is no manager. Avatars arrive through a queue that LateUpdate
 * empties one entry at a time, while page switching runs as a routine at the end of the frame. The
 * visible flag and the selected page change at once, ahead of the animation or routine that shows
 * them.
 */
#include "game/services/LeaderboardUI.h"

#include "engine/anim/Tween.h"
#include "game/services/GPSManager.h"

LeaderboardUI* LeaderboardUI::instance = nullptr;

namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

void TurnZ(const engine::Ref<engine::Object>& object, float degrees) {
    if (engine::Object* o = object.Get()) o->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

bool Active(const engine::Ref<engine::Object>& object) {
    return object && object->ActiveSelf();
}

}  // namespace

void LeaderboardUI::Awake() {
    // The first panel to wake keeps the shared pointer, and OnDestroy clears it only for that
    // panel, so a second one coming or going leaves it valid.
    if (!instance) instance = this;
}

void LeaderboardUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LeaderboardUI::Start() {
    ShowContainer(false);
    // Without a logged-in manager the loader set just above gives way to the reconnect view.
    if (!GPSManager::instance || !GPSManager::instance->IsLoggedIn()) ShowReconnect();
}

// Sets all four views in one call, so that switching to one of them cannot leave another on
// screen. The callers pass true for exactly one.
void LeaderboardUI::SetViews(bool rows, bool loader, bool reconnect, bool timeout) {
    SetActive(_Container, rows);
    SetActive(_Loader, loader);
    SetActive(_Reconnect, reconnect);
    SetActive(_Timeout, timeout);
}

void LeaderboardUI::ShowContainer(bool enabled) {
    // False does not blank the panel: it puts the loader in place of the rows.
    SetViews(enabled, !enabled, false, false);
}

void LeaderboardUI::ShowReconnect() {
    SetViews(false, false, true, false);
}

void LeaderboardUI::ShowTimeout() {
    SetViews(false, false, false, true);
}

std::string LeaderboardUI::View() const {
    if (Active(_Timeout)) return "timeout";
    if (Active(_Reconnect)) return "reconnect";
    if (Active(_Container)) return "rows";
    // Also the answer when none of the four views is active.
    return "loader";
}

FieldUI* LeaderboardUI::Field(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Callers get null for a row that is out of range or gone.
    if (index < 0 || static_cast<std::size_t>(index) >= _Fields.size()) return nullptr;
    return _Fields[static_cast<std::size_t>(index)].Get();
}

void LeaderboardUI::AddAvatarToUpdate(int index, const std::string& userId, const AvatarsCache::Avatar& tex) {
    if (!tex) return;
    // A user waits in the queue at most once; while an entry is pending, a later one for the same
    // id is dropped and the first row index stands.
    for (const Avatar& queued : _Avatars)
        if (queued.ID == userId) return;
    _Avatars.push_back(Avatar{index, userId, tex});
}

void LeaderboardUI::LateUpdate() {
    // One picture a frame keeps a page of nine new avatars from costing one long frame.
    if (_Avatars.empty()) return;
    // Copied out before the erase, which would leave a reference to the front entry pointing at
    // the wrong element or at none.
    Avatar next = _Avatars.front();
    _Avatars.erase(_Avatars.begin());
    std::shared_ptr<const engine::Texture> named = next.Texture;
    // The texture is shared and const, so the user id is written to the name of a copy. A texture
    // that already carries the id is passed on without copying.
    if (named->name != next.ID) {
        auto copy = std::make_shared<engine::Texture>(*named);
        copy->name = next.ID;
        named = copy;
    }
    if (FieldUI* field = Field(next.Index)) field->UpdateAvatar(named);
}

void LeaderboardUI::SelectPage(int index) {
    selectedPage_ = index;
    StartRoutine(PageRoutine(index), "PageRoutine");
}

engine::Routine LeaderboardUI::PageRoutine(int index) {
    co_await engine::WaitEndOfFrame{};
    for (std::size_t i = 0; i < _Pages.size(); ++i) {
        // An index outside the list matches no page, so every page is hidden and the buttons turn
        // back to 0 degrees.
        const bool selected = static_cast<int>(i) == index;
        // The button list may be shorter than the page list, hence its own bounds check.
        if (i < _ActivePageButton.size()) TurnZ(_ActivePageButton[i], selected ? 180.0f : 0.0f);
        if (engine::SpriteRenderer* page = _Pages[i].Get()) page->GetObject().SetActive(selected);
    }
}

void LeaderboardUI::ShowPlayerProfile() {
    engine::Object* card = _PlayerProfile.Get();
    if (!card) return;
    card->SetActive(true);
    // The components are asked in order, and the first one whose call returns true ends the
    // search.
    for (const auto& component : card->Components())
        if (component->CallMethod("ShowProfile")) break;
}

void LeaderboardUI::SlideOut(float time) {
    if (!_Visible) return;
    engine::Object& panel = GetObject();
    // A slide still running would go on moving the panel against the new position, so it is
    // stopped first.
    engine::Tween::StopAll(panel);
    glm::vec3 position = panel.GetTransform().LocalPosition();
    if (time <= 0.0f) {
        position.y = kHiddenY;
        panel.GetTransform().SetLocalPosition(position);
    } else {
        // The slide starts from the full shown position even if the panel was halfway: cut off at
        // y = 300, it jumps to -51 and then moves to 800.
        position.y = kShownY;
        panel.GetTransform().SetLocalPosition(position);
        engine::Tween::MoveAxisTo(panel, 1, kHiddenY, time, true);
    }
    TurnZ(_ShowHideArrow, 90.0f);
    // Set when the slide starts, not when it ends, so another Show during the animation reverses
    // it.
    _Visible = false;
}

void LeaderboardUI::SlideIn(float time) {
    if (_Visible) return;
    engine::Object& panel = GetObject();
    engine::Tween::StopAll(panel);
    glm::vec3 position = panel.GetTransform().LocalPosition();
    position.y = kHiddenY;
    panel.GetTransform().SetLocalPosition(position);
    if (time <= 0.0f) {
        position.y = kShownY;
        panel.GetTransform().SetLocalPosition(position);
    } else {
        engine::Tween::MoveAxisTo(panel, 1, kShownY, time, true);
    }
    TurnZ(_ShowHideArrow, 270.0f);
    _Visible = true;
}

void LeaderboardUI::Show() {
    if (_Visible)
        SlideOut(1.0f);
    else
        SlideIn(1.0f);
}

void LeaderboardUI::ShowOnly() {
    if (!_Visible) SlideIn(1.0f);
}

void LeaderboardUI::Block(bool active) {
    SetActive(_Blocker, active);
}

// In both selector arrays entry 0 is the current week and entry 1 the last one.
void LeaderboardUI::ShowCurrentWeek() {
    SetActive(_WeekSelector[0], true);
    SetActive(_WeekSelector[1], false);
    TurnZ(_WeekButton[0], 180.0f);
    TurnZ(_WeekButton[1], 0.0f);
    if (GPSManager::instance) GPSManager::instance->ShowLeaderboards(GPSManager::Current);
}

void LeaderboardUI::ShowLastWeek() {
    SetActive(_WeekSelector[1], true);
    SetActive(_WeekSelector[0], false);
    TurnZ(_WeekButton[1], 180.0f);
    TurnZ(_WeekButton[0], 0.0f);
    // Last week's board is asked for through the best-of-week update rather than ShowLeaderboards.
    UpdateBestOfWeek();
}

void LeaderboardUI::UpdateBestOfWeek() {
    if (GPSManager::instance) GPSManager::instance->UpdateBestOfWeek();
}

void LeaderboardUI::Retry() {
    SetActive(_Timeout, false);
    ShowContainer(false);
    if (GPSManager::instance) GPSManager::instance->OpenLeaderboards(GPSManager::Current);
}

void LeaderboardUI::ReconnectToGPS() {
    ShowContainer(false);
    if (GPSManager::instance) GPSManager::instance->LogIn(true);
}

const engine::MethodTable& LeaderboardUI::Methods() const {
    // Built on the first call and shared by all panels. The quoted names are plain text, so
    // renaming a method does not change the name it is called by.
    static const auto table = engine::MethodTable::Of<LeaderboardUI>({
        {"ShowCurrentWeek", &LeaderboardUI::ShowCurrentWeek},
        {"ShowLastWeek", &LeaderboardUI::ShowLastWeek},
        {"Retry", &LeaderboardUI::Retry},
        {"ReconnectToGPS", &LeaderboardUI::ReconnectToGPS},
        {"Show", &LeaderboardUI::Show},
        {"ShowOnly", &LeaderboardUI::ShowOnly},
        {"ShowPlayerProfile", &LeaderboardUI::ShowPlayerProfile},
    });
    return table;
}
