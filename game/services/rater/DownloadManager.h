#pragma once
// Fetches a text with a limit of 5 seconds of real time, on a scene object of its own that goes away when
// the answer is in. Without network the failure comes at once, as "No internet".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/http/Handle.h"

namespace Zarn::Rater::Controller {

class DownloadManager : public engine::Component {
public:
    using Success = std::function<void(const std::string&)>;
    using Failure = std::function<void(const std::string&)>;

    static constexpr float kLimitSeconds = 5.0f;

    static void GetText(const std::string& url, Success onSuccess, Failure onFailure);
    void Error(const std::string&) {}

private:
    engine::Routine GetTextFromUrl(platform::http::Handle request, Success onSuccess, Failure onFailure);
};

}  // namespace Zarn::Rater::Controller
