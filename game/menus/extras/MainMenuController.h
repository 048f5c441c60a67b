#pragma once
// The main menu's leaderboard, achievements and follow buttons. The first two sign the player in when needed
// and open the game-services screens once sign-in succeeds; the follow button opens our page on the social
// network in the browser and pays a one-time cash reward when the player comes back to the game.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MainMenuController : public engine::Component {
public:
    // The follow page's address is read from this setting (--url followPageUrl=...), else the default.
    static constexpr std::string_view kFollowPageSetting = "followPageUrl";
    static constexpr std::string_view kDefaultFollowPage = "https://kolvodrive.example/follow";
    static constexpr int kFollowReward = 1000;

    // Set in the scene.
    engine::Ref<engine::Object> twitterButton;

    // Open the screen as soon as sign-in has succeeded.
    bool showLeaderBoards = false;
    bool showAchievments = false;
    // The page was opened; the reward waits for the player's return.
    bool twitterShowed = false;

    void LeaderBoards();
    void Achievments();
    void Twitter();

    static std::string FollowPageAddress();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // Shows "NO INTERNET" and answers true when the device is offline.
    static bool ShowOfflinePopup();
    static void ShowPopup(const std::string& text);
    void PayFollowReward();
};
