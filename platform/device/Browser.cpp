/*
 * Tests an address by its characters and scheme, records it, and passes it to SDL unless headless.
 */
#include "platform/device/Browser.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

namespace {

bool headless = true;
std::string lastAddress;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool Browser::IsOpenable(const std::string& url) {
    // Without the cast, bytes above 0x7f would be negative where char is signed and would be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7f) return false;
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "market://");
}

bool Browser::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        std::fprintf(stderr, "warning: not opening %s: not a web address\n", url.c_str());
        return false;
    }
    // Recorded before the launch, so an address SDL fails to open still counts as the last one,
    // while a refused one leaves the previous record.
    lastAddress = url;
    if (headless) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "warning: cannot open %s: %s\n", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::string Browser::LastAddress() {
    return lastAddress;
}

void Browser::SetHeadless(bool value) {
    headless = value;
}

}  // namespace platform
