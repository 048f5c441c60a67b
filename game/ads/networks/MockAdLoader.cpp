/*
 * Simulates loading with a routine that counts a delay down frame by frame and then hands the
 * configured result to the callback.
 */
#include "game/ads/networks/MockAdLoader.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Zarn::Ads {

// Takes id by value because it is read again after the waits, when the caller's string may be
// gone.
engine::Routine MockAdLoader::FetchAd(std::string id, Finished callback) {
    if (IsWaitingForAd(id)) co_return;
    requestedAds.push_back(id);
    float delay = mockAdLoadDelay;
    while (delay > 0.0f) {
        delay -= engine::Time::UnscaledDeltaTime();
        co_await engine::WaitFrame{};
    }
    // Removed before the callback, which may then request the same id again.
    requestedAds.erase(std::find(requestedAds.begin(), requestedAds.end(), id));
    if (callback) callback(id, mockAdRequestResult);
}

void MockAdLoader::RequestAd(const std::string& id, Finished callback) {
    StartRoutine(FetchAd(id, std::move(callback)));
}

bool MockAdLoader::IsWaitingForAd(const std::string& id) const {
    return std::find(requestedAds.begin(), requestedAds.end(), id) != requestedAds.end();
}

}  // namespace Zarn::Ads
