#pragma once
// The developer's stand-in for a network's loading: an ad "loads" after a fixed delay of unscaled time and
// always succeeds unless told otherwise. A second fetch of an id that is still loading is ignored.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zarn::Ads {

class MockAdLoader : public engine::Component {
public:
    using Finished = std::function<void(const std::string& id, bool ok)>;

    std::vector<std::string> requestedAds;
    float mockAdLoadDelay = 3.0f;
    bool mockAdRequestResult = true;

    engine::Routine FetchAd(std::string id, Finished callback);
    void RequestAd(const std::string& id, Finished callback);
    bool IsWaitingForAd(const std::string& id) const;
    std::string GetTag() const { return "[MockAdLoader]"; }
};

}  // namespace Zarn::Ads
