/*
 * Screens each GET before the worker sees it. A refused request gets a state that is already
 * finished with its error, so the polling code treats it like any other failed request; an
 * accepted one is shared between the returned handle and the worker.
 */
#include "platform/http/Client.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/http/Settings.h"
#include "platform/http/Worker.h"

namespace platform::http {

namespace {

// The state never reaches the worker, so its zero time-out is not used. As it is already done,
// dropping the handle wakes nobody.
Handle Failed(std::string_view url, std::string error) {
    auto state = std::make_shared<RequestState>(std::string(url), std::chrono::milliseconds{0});
    state->Finish({}, std::move(error), 0);
    return Handle(std::move(state));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A scheme with nothing after it does not count as an address.
bool IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

}  // namespace

Handle Get(std::string_view url, std::chrono::milliseconds timeout) {
    if (Settings::IsOffline()) return Failed(url, "offline: requests are switched off");
    if (url.empty()) return Failed(url, "offline: no address");
    if (!IsWebAddress(url)) {
        return Failed(url, "unsupported address (only http:// and https://): " + std::string(url));
    }
    auto state =
        std::make_shared<RequestState>(std::string(url), timeout.count() > 0 ? timeout : kDefaultTimeout);
    // Made before the next line moves `state` away.
    Handle handle(state);
    Worker::Instance().Submit(std::move(state));
    return handle;
}

Handle GetSetting(std::string_view name, std::chrono::milliseconds timeout) {
    // Tested before the lookup so that being offline is reported ahead of a missing address.
    if (Settings::IsOffline()) return Failed({}, "offline: requests are switched off");
    const std::string url = Settings::Get(name);
    if (url.empty()) return Failed({}, "offline: no address set for " + std::string(name));
    return Get(url, timeout);
}

}  // namespace platform::http
