#pragma once
// The leaderboard panel of the main menu: nine rows of one weekly board, a tab per board, the current-week /
// last-week buttons and the loader, reconnect and time-out views. It slides in at the side of the menu.
// The rows are filled by GPSManager; the panel's buttons call back into it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/services/AvatarsCache.h"
#include "game/services/FieldUI.h"

class LeaderboardUI : public engine::Component {
public:
    struct Avatar {
        int Index = 0;
        std::string ID;
        AvatarsCache::Avatar Texture;
    };

    static constexpr float kShownY = -51.0f;
    static constexpr float kHiddenY = 800.0f;

    static LeaderboardUI* instance;

    // Set in the scene.
    std::vector<engine::Ref<FieldUI>> _Fields;
    std::vector<engine::Ref<engine::Object>> _ActivePageButton;
    std::vector<engine::Ref<engine::SpriteRenderer>> _Pages;
    engine::Ref<engine::Object> _Container;
    engine::Ref<engine::Object> _Reconnect;
    engine::Ref<engine::Object> _Timeout;
    engine::Ref<engine::Object> _Loader;
    engine::Ref<engine::Object> _Blocker;
    // The profile card; it gets "ShowProfile" called when shown.
    engine::Ref<engine::Object> _PlayerProfile;
    engine::Ref<engine::Object> _WeekSelector[2];
    engine::Ref<engine::Object> _WeekButton[2];
    engine::Ref<engine::Object> _ShowHideArrow;

    void ShowContainer(bool enabled);
    void ShowReconnect();
    void ShowTimeout();
    FieldUI* Field(int index) const;
    void AddAvatarToUpdate(int index, const std::string& userId, const AvatarsCache::Avatar& tex);
    void SelectPage(int index);
    void ShowPlayerProfile();
    void SlideIn(float time);
    void SlideOut(float time);
    void Show();
    void ShowOnly();
    void Block(bool active);
    void ShowCurrentWeek();
    void ShowLastWeek();
    void UpdateBestOfWeek();
    void Retry();
    void ReconnectToGPS();

    bool IsVisible() const { return _Visible; }
    // "loader", "rows", "reconnect" or "timeout": the view the player sees.
    std::string View() const;
    int SelectedPage() const { return selectedPage_; }
    std::size_t QueuedAvatars() const { return _Avatars.size(); }

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine PageRoutine(int index);
    void SetViews(bool rows, bool loader, bool reconnect, bool timeout);

    std::vector<Avatar> _Avatars;
    bool _Visible = true;
    int selectedPage_ = 0;
};
