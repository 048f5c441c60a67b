#pragma once

// The remote addresses the game may ask for, by name ("killSwitchUrl" -> URL), and the switch that takes the
// whole client offline. The app fills them from its command line, environment or configuration; nothing is
// set by default, so a fresh build never talks to the network on its own.

#include <string>
#include <string_view>

namespace platform::http {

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
};

}  // namespace platform::http
