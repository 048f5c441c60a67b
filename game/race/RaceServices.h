#pragma once
// The race windows' calls into the player services, the rating prompt, the rewarded video of the ad facade
// and the currencies, kept in one place.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/frame/Global.h"

namespace RaceServices {

// Game services.
bool IsSignedIn();
void ResetLeaderboardCache();
// mode: one_line or two_line; other modes have no leaderboard.
void SetLeaderboard(Global::PlayModeType mode, long long score);
// Every achievement a race's figures reach, each level and all below it.
void ReportAchievements(float topSpeedKmh, int nearMisses, float nearMissesAt130, float nearMissesAt170,
                        float nearMissesAt205, float score);

// The app-rating prompt: shows it when it is due and says whether it did.
bool RaterTryShowing();
bool RaterCanShow();

// Rewarded video through the facade's one slot.
bool IsRewardedVideoCached();
void TryShowRewardedVideo();
// Raised with the placement id when the network reports the reward, and when the video closes.
engine::Event<const std::string&>& RewardedVideoReceivedRewardEvent();
engine::Event<const std::string&>& RewardedVideoDismissedEvent();
// A video the headless driver and the tests play in place of the facade's, when it is made ready.
struct VideoStandIn {
    bool ready = false;
    // The network reports the reward before the video closes.
    bool rewards = true;
    bool playing = false;
};
VideoStandIn& StandIn();
// Ends the playing stand-in video: the reward (when it rewards), then the close.
void FinishVideo();

// The in-game interstitial chance of the daily race's end.
void ShowInGameInterstitial(const std::string& trigger);

// Currencies through the shop manager: 0 soft, 1 hard.
int GetMoney(int currency);
void CreditBalance(int amount, int currency);
// False, with nothing changed, when the balance is short.
bool DebitBalance(int amount, int currency);

}  // namespace RaceServices
