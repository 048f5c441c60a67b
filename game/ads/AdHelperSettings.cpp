/*
 * Keeps the ad settings as text in Prefs, with a static copy of each in AdHelper. A setter updates
 * the copy and then writes and saves; a getter reads Prefs and refreshes the copy. Reading a
 * static member directly therefore gives its built-in default until a getter or setter has run.
 * The device helpers at the end store nothing: they ask the callbacks in AdParameters or measure
 * the screen.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/render/Screen.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Ads {

namespace {

// These keys and the texts from Name() are the storage format. Changing one cuts the game off from
// values that players' devices already hold.
const char* const kMediationSource = "mediationSource";
const char* const kAdContentFiltering = "adContentFiltering";
const char* const kAppVersionNoAds = "appVersionNoAds";

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has. The casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void Store(const char* key, const std::string& value) {
    platform::Prefs::Current().SetString(key, value);
    platform::Prefs::Current().Save();
}

}  // namespace

// Only used while test mode is on, which the game never turns on.
const std::vector<std::string> AdHelper::testDevices = {
    "3F2A9C41D07B4E58A1C6E92B7D3F0A15", "8E1D4B7A2C9F0E63B5A8D1C4E7F2A096",
    "C04B9E2D7A1F3C86E5B0D9A2F4C7E113", "5A7C2E9B1D4F6A08C3E5B7D9F1A2C4E6",
    "D9E1F3A5C7B9D2E4F6A8C0B2D4E6F8A1", "1B3D5F7A9C2E4B6D8F0A1C3E5B7D9F2A",
    "6C8E0A2C4E6B8D0F2A4C6E8B0D2F4A6C", "E2F4A6C8B0D2E4F6A8C1E3B5D7F9A2C4",
    "7A9C1E3B5D7F9A2C4E6B8D0F1A3C5E7B", "B4D6F8A0C2E4B6D8F0A2C4E6B8D1F3A5",
    "2C4E6B8D0F2A4C6E8B0D3F5A7C9E1B3D", "F6A8C0B2D4E6F8A1C3E5B7D9F2A4C6E8",
    "9E1B3D5F7A9C2E4B6D8F0A2C4E6B8D0F", "3D5F7A9C1E4B6D8F0A2C5E7B9D1F3A5C",
    "A0C2E4B6D8F1A3C5E7B9D2F4A6C8E0B2", "4E6B8D0F2A4C7E9B1D3F5A7C9E2B4D6F",
    "C8E0B2D4F6A9C1E3B5D7F0A2C4E6B9D1", "5F7A9C1E3B5D8F0A2C4E6B9D1F3A5C7E",
    "0A2C4E6B8D0F3A5C7E9B1D4F6A8C0E2B", "D1F3A5C7E9B2D4F6A8C0E3B5D7F9A1C4",
    "6B8D0F2A4C6E9B1D3F5A8C0E2B4D6F9A", "E7B9D1F3A5C8E0B2D4F7A9C1E3B6D8F0",
    "1C3E5B7D9F2A4C6E8B1D3F5A7C0E2B4D", "8D0F2A4C6E9B1D3F6A8C0E2B5D7F9A1C",
    "2E4B6D8F1A3C5E7B0D2F4A6C9E1B3D5F", "F9A1C3E5B8D0F2A4C7E9B1D3F6A8C0E2",
    "7B9D1F4A6C8E0B3D5F7A9C2E4B6D8F1A", "3A5C7E9B2D4F6A8C1E3B5D7F0A2C4E6B",
    "B5D7F9A2C4E6B8D1F3A5C7E0B2D4F6A9", "4C6E8B0D3F5A7C9E2B4D6F8A1C3E5B7D",
    "C9E1B4D6F8A0C3E5B7D9F2A4C6E8B1D3", "5d7f0a2c4e6b9d1f3a5c8e0b2d4f7a9c",
    "0b2d4f6a8c1e3b5d7f0a2c4e6b9d1f3a",
};

const char* AdHelper::Name(MediationSource source) {
    switch (source) {
        case MediationSource::heyzap:
            return "heyzap";
        case MediationSource::ironsource:
            return "ironsource";
        case MediationSource::adMob:
            break;
    }
    // adMob leaves the switch to end here, so a value outside the enum also gets a valid name.
    return "adMob";
}

const char* AdHelper::Name(AdContentFiltering filtering) {
    switch (filtering) {
        case AdContentFiltering::G:
            return "G";
        case AdContentFiltering::PG:
            return "PG";
        case AdContentFiltering::T:
            return "T";
        case AdContentFiltering::MA:
            return "MA";
        case AdContentFiltering::None:
            break;
    }
    return "None";
}

AdHelper::MediationSource AdHelper::MediationSrc() {
    const std::string stored = platform::Prefs::Current().GetString(kMediationSource, "");
    // Unrecognised text resets the cached source to adMob, unlike the content ceiling below, where
    // the cached value stays. The match is case-sensitive, so "Heyzap" reads as adMob.
    if (stored == "heyzap")
        mediationSource = MediationSource::heyzap;
    else if (stored == "ironsource")
        mediationSource = MediationSource::ironsource;
    else
        mediationSource = MediationSource::adMob;
    return mediationSource;
}

void AdHelper::SetMediationSrc(MediationSource source) {
    mediationSource = source;
    Store(kMediationSource, Name(source));
}

AdHelper::AdContentFiltering AdHelper::AdContentFilteringVal() {
    const std::string stored = platform::Prefs::Current().GetString(kAdContentFiltering, "");
    // The candidates are compared with the same Name() texts the setter writes. A new ceiling has
    // to be added to this list as well as to Name(), or it would be stored but never read back. A
    // stored "None" does match and clears the cached ceiling.
    for (AdContentFiltering candidate :
         {AdContentFiltering::None, AdContentFiltering::G, AdContentFiltering::PG, AdContentFiltering::T,
          AdContentFiltering::MA}) {
        if (EqualsIgnoringCase(stored, Name(candidate))) {
            adContentFiltering = candidate;
            break;
        }
    }
    return adContentFiltering;
}

void AdHelper::SetAdContentFilteringVal(AdContentFiltering filtering) {
    adContentFiltering = filtering;
    Store(kAdContentFiltering, Name(filtering));
}

std::vector<int> AdHelper::AppVersionNoAds() {
    // Every code is written with a trailing ",", so empty pieces are separators, never a version 0.
    const std::string stored = platform::Prefs::Current().GetString(kAppVersionNoAds, "");
    std::vector<int> versions;
    std::size_t start = 0;
    // The bound includes the end of the text, where the last piece is empty: "12,15," splits into
    // "12", "15" and an empty piece. The step past that piece then ends the loop.
    while (start <= stored.size()) {
        std::size_t end = stored.find(',', start);
        // Lets a last code without a comma still be read. It also keeps the loop finite, since
        // npos plus one wraps to 0 and would start the text over.
        if (end == std::string::npos) end = stored.size();
        const std::string_view piece(stored.data() + start, end - start);
        int code = 0;
        auto [last, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), code);
        // A piece counts only if the whole of it is a number that fits an int. from_chars stops at
        // the first character it can't use and skips no leading space, so "12a" and " 15" are both
        // dropped, and the codes around them are kept.
        if (!piece.empty() && ec == std::errc() && last == piece.data() + piece.size())
            versions.push_back(code);
        start = end + 1;
    }
    appVersionNoAds = versions;
    return versions;
}

void AdHelper::SetAppVersionNoAds(const std::vector<int>& versions) {
    // Order and duplicates are kept as given: 12 and 15 are stored as "12,15,". An empty list
    // writes no codes and reads back as an empty list.
    appVersionNoAds = versions;
    std::string text;
    for (int code : versions)
        text += std::to_string(code) + ",";
    Store(kAppVersionNoAds, text);
}

bool AdHelper::IsConnected() {
    const auto& test = AdParameters::current.isConnected;
    // The callback is tested before the call, so until one is set the device counts as offline.
    return test && test();
}

bool AdHelper::AgeTagFinished() {
    const auto& test = AdParameters::current.ageTagFinished;
    return test && test();
}

float AdHelper::GetScreenInchSize() {
    float dpi = engine::Screen::Dpi();
    // Guards the divisions below against a zero dpi. At the fallback, 1080 by 1920 pixels comes to
    // about 12.96 inches; at a reported 480 dpi the same pixels give about 4.59.
    if (std::abs(dpi) < 0.001f) dpi = 170.0f;
    const float height = static_cast<float>(engine::Screen::Height()) / dpi;
    const float width = static_cast<float>(engine::Screen::Width()) / dpi;
    return std::sqrt(height * height + width * width);
}

bool AdHelper::CanFitTabletBanner() {
    return engine::Screen::Width() > 728;
}

bool AdHelper::IsTablet() {
    // Both tests are needed, and both are strict. A screen of 600 by 1024 pixels at 170 dpi
    // measures about 6.98 inches but is too narrow, so it isn't a tablet; a width of 728 fails
    // too, and 729 passes.
    return GetScreenInchSize() > 6.0f && CanFitTabletBanner();
}

}  // namespace Zarn::Ads
