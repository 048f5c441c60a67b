#include "game/race/RaceServices.h"

#include <string>

#include "platform/prefs/Prefs.h"

namespace {

std::string BalanceKey(int currency) {
    return std::string("com.outlinegames.unibill.currencies.") + (currency == 1 ? "Premium" : "Money") +
           ".balance";
}

}  // namespace

bool RaceServices::IsSignedIn() {
    return false;
}

void RaceServices::ResetLeaderboardCache() {}

void RaceServices::SetLeaderboard(int /*board*/, long long /*score*/) {}

void RaceServices::SetAchievement(const std::string& /*name*/) {}

bool RaceServices::RaterTryShowing() {
    return false;
}

bool RaceServices::RaterCanShow() {
    return false;
}

bool RaceServices::IsRewardedVideoCached() {
    return StandIn().ready && !StandIn().playing;
}

void RaceServices::TryShowRewardedVideo() {
    if (IsRewardedVideoCached()) StandIn().playing = true;
}

RaceServices::VideoStandIn& RaceServices::StandIn() {
    static VideoStandIn standIn;
    return standIn;
}

void RaceServices::FinishVideo() {
    VideoStandIn& video = StandIn();
    if (!video.playing) return;
    video.playing = false;
    if (video.rewards) RewardedVideoReceivedRewardEvent().Raise("rewarded_video");
    RewardedVideoDismissedEvent().Raise("rewarded_video");
}

engine::Event<std::string>& RaceServices::RewardedVideoReceivedRewardEvent() {
    static engine::Event<std::string> event;
    return event;
}

engine::Event<std::string>& RaceServices::RewardedVideoDismissedEvent() {
    static engine::Event<std::string> event;
    return event;
}

void RaceServices::ShowInGameInterstitial(const std::string& /*trigger*/) {}

int RaceServices::GetMoney(int currency) {
    return platform::Prefs::Current().GetInt(BalanceKey(currency), 0);
}

void RaceServices::CreditBalance(int amount, int currency) {
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetInt(BalanceKey(currency), prefs.GetInt(BalanceKey(currency), 0) + amount);
}

bool RaceServices::DebitBalance(int amount, int currency) {
    if (GetMoney(currency) < amount) return false;
    CreditBalance(-amount, currency);
    return true;
}
