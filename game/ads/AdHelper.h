#pragma once
// The ad framework's stored settings (which network, the ad content ceiling, the app versions without ads),
// a few device helpers, and the age helpers.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Zarn::Ads {

class AdHelper {
public:
    enum class MediationSource { heyzap = 0, adMob = 1, ironsource = 2 };
    // The ad content ceiling; None sets none.
    enum class AdContentFiltering { None = 0, G = 1, PG = 2, T = 3, MA = 4 };

    static inline bool testModeEnabled = true;
    static const std::vector<std::string> testDevices;
    static inline bool bannerIsLoading = false;
    static inline bool bannerInitialized = false;
    static inline bool bannerLoaded = false;
    // The running version is on the configuration's no-ads list: no network was started.
    static inline bool currentAppVersionNoAds = false;
    static inline MediationSource mediationSource = MediationSource::adMob;
    static inline AdContentFiltering adContentFiltering = AdContentFiltering::None;
    static inline std::vector<int> appVersionNoAds;

    // Stored "mediationSource": exactly "heyzap" or "ironsource", anything else reads as adMob.
    static MediationSource MediationSrc();
    static void SetMediationSrc(MediationSource source);
    // Stored "adContentFiltering", matched ignoring case; a text that names no ceiling keeps the cached one.
    static AdContentFiltering AdContentFilteringVal();
    static void SetAdContentFilteringVal(AdContentFiltering filtering);
    // Stored "appVersionNoAds": version codes each followed by ",".
    static std::vector<int> AppVersionNoAds();
    static void SetAppVersionNoAds(const std::vector<int>& versions);

    static const char* Name(MediationSource source);
    static const char* Name(AdContentFiltering filtering);

    static bool IsConnected();
    static bool AgeTagFinished();
    // The screen diagonal in inches (170 dpi when the screen reports none).
    static float GetScreenInchSize();
    static bool IsTablet();
    static bool CanFitTabletBanner();

    struct Date {
        int day = 1;
        int month = 1;
        int year = 1970;
    };

    // Whole years between the birth date and today on the device clock.
    static int DateToAge(const Date& birthDate);
    // Stores the age the birth date gives ("UserAge", saved at once) and the ad content ceiling it leads to
    // under the app's rating and the configuration's scenarios. The ceiling is never above what the age alone
    // gives, whatever the configuration says.
    static void SetAgeFilter(const Date& birthDate);
    // The age a rating scenario stands for: "user_age" the age, "content_rating" the app's rating age,
    // "custom_age" the configuration's default age, anything else 3.
    static int AgeSelector(const std::string& scenario, int age);
    // 16 and up MA, 12 and up T, below 7 G, else PG.
    static AdContentFiltering AgeToAdmobFilter(int age);
    // The age of the app's ESRB code; a code outside the table reads as the strictest, "E" (0).
    static int RatingAge(const std::string& esrb);
    // None while the configuration does not report the flag (system off, threshold -1); else whether the
    // stored age is at most the threshold (true while no age is stored).
    static std::optional<bool> GetTagForChildDirectedTreatmentVal();
    static std::optional<bool> Gettag_for_under_age_of_consentVal();
    // The device's date today, local time.
    static Date Today();
    // True for a date that exists on the calendar.
    static bool IsValid(const Date& date);
    static bool IsBefore(const Date& a, const Date& b);
    // A date someone alive can be born on: on the calendar, before today and at most 150 years back.
    static bool IsBirthDate(const Date& date);
    static bool IsBirthDate(const Date& date, const Date& today);
};

}  // namespace Zarn::Ads
