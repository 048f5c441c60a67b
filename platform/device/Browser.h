#pragma once
#include <string>

namespace platform {

// Opens an address in the system's browser (SDL_OpenURL). Only http:, https: and market: addresses are
// handed on; headless (the default) it only records the address.
class Browser {
public:
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);
    // The address of the last Open call that was handed on or recorded, "" before any.
    static std::string LastAddress();
    static void SetHeadless(bool headless);
};

}  // namespace platform
