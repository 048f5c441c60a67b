#pragma once

// The remote addresses the game may ask for, by name ("killSwitchUrl" -> URL), and the switch that takes the
// whole client offline. The app fills them from its command line, environment or configuration; nothing is
// set by default, so a fresh build never talks to the network on its own.

#include <string>
#include <string_view>

namespace platform::http {

// Far above any document the game fetches (the largest, a balance table, is a few kilobytes), far below what
// would hurt a phone.
inline constexpr long long kDefaultMaxBodyBytes = 8LL * 1024 * 1024;

class Settings {
public:
    static void Set(std::string_view name, std::string_view url);
    // The address set under `name`, or "" when there is none.
    static std::string Get(std::string_view name);
    // Forgets every address (the offline switch stays as it is).
    static void Clear();

    // While offline, every new request fails at once without touching the network.
    static void SetOffline(bool offline);
    static bool IsOffline();

    // The most bytes one answer may bring, counted after decompression; a longer answer is cut off at the
    // limit and fails. Zero or less restores the default.
    static void SetMaxBodyBytes(long long bytes);
    static long long MaxBodyBytes();
};

}  // namespace platform::http
