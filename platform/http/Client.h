#pragma once

// HTTP GET of text in the background. Each call returns at once with a handle the game polls every frame; the
// transfer runs on the client's worker thread. Every request is bounded by a time-out, the default one when
// the caller names none. Only http:// and https:// addresses are fetched; anything else fails at once.

#include <chrono>
#include <string_view>

#include "platform/http/Handle.h"

namespace platform::http {

inline constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

// Fetches `url`. A time-out of zero or less means the default one.
Handle Get(std::string_view url, std::chrono::milliseconds timeout = kDefaultTimeout);

// Fetches the address set under `name` (see Settings); with none set, fails at once as
// "offline: no address set for <name>".
Handle GetSetting(std::string_view name, std::chrono::milliseconds timeout = kDefaultTimeout);

}  // namespace platform::http
