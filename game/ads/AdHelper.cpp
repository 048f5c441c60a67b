/*
 * Turns a birth date into a stored age, an ad content ceiling and two optional audience flags.
 * SetAgeFilter drives the first two: it stores the age, compares it with the age of the app's
 * rating, and lets the configured scenario pick the age behind the ceiling. The flag getters later
 * read the stored age, so they reflect a birth date only after SetAgeFilter has run. SetAgeFilter
 * takes its date as given; IsBirthDate is the check to make beforehand.
 */
#include "game/ads/AdHelper.h"

#include <algorithm>

#include "engine/core/WallClock.h"
#include "game/ads/AdParameters.h"
#include "game/ads/AgeTagManager.h"

namespace Zarn::Ads {

AdHelper::Date AdHelper::Today() {
    using namespace std::chrono;
    // The offset goes in before rounding down to a day; otherwise the date would change at UTC
    // midnight. At 23:30 UTC with an offset of two hours, the local date is already the next day.
    auto local = engine::WallClock::Now() + engine::WallClock::UtcOffset();
    year_month_day ymd{floor<days>(local)};
    return {static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year())};
}

bool AdHelper::IsValid(const Date& date) {
    using namespace std::chrono;
    if (date.day < 1 || date.month < 1 || date.month > 12) return false;
    return year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                          day{static_cast<unsigned>(date.day)}}
        .ok();
}

bool AdHelper::IsBefore(const Date& a, const Date& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

bool AdHelper::IsBirthDate(const Date& date) {
    return IsBirthDate(date, Today());
}

bool AdHelper::IsBirthDate(const Date& date, const Date& today) {
    // This needn't be a real date, since IsBefore compares plain fields. On 29 February 2024 it is
    // 29 February 1874, which never existed, and 1 March 1874 becomes the first date accepted.
    const Date earliest{today.day, today.month, today.year - 150};
    return IsValid(date) && IsBefore(date, today) && !IsBefore(date, earliest);
}

int AdHelper::DateToAge(const Date& birthDate) {
    Date today = Today();
    int age = today.year - birthDate.year;
    // Takes a year off until the birthday is reached: born 15 June 2010, the age on 14 June 2024
    // is 13, and 14 a day later. Someone born on 29 February gains the year on 1 March in a common
    // year.
    if (today.month < birthDate.month || (today.month == birthDate.month && today.day < birthDate.day)) --age;
    return age;
}

int AdHelper::RatingAge(const std::string& esrb) {
    const auto& table = AgeTagManager::esrbToAge();
    auto it = table.find(esrb);
    return it == table.end() ? 0 : it->second;
}

int AdHelper::AgeSelector(const std::string& scenario, int age) {
    if (scenario == "user_age") return age;
    if (scenario == "content_rating") return RatingAge(AdParameters::current.applicationContentRating);
    if (scenario == "custom_age") return AgeTagManager::GetCurrentConfig().DefaultAge;
    return 3;
}

AdHelper::AdContentFiltering AdHelper::AgeToAdmobFilter(int age) {
    if (age >= 16) return AdContentFiltering::MA;
    if (age >= 12) return AdContentFiltering::T;
    if (age < 7) return AdContentFiltering::G;
    return AdContentFiltering::PG;
}

void AdHelper::SetAgeFilter(const Date& birthDate) {
    const int age = DateToAge(birthDate);
    AgeTagManager::SetAge(age);
    const int ratingAge = RatingAge(AdParameters::current.applicationContentRating);
    const char* key = age < ratingAge ? "age<rating" : age == ratingAge ? "age=rating" : "age>rating";
    const auto& scenarios = AgeTagManager::GetCurrentConfig().Scenarios;
    auto it = scenarios.find(key);
    // A comparison with no configured scenario selects 3, which ends in G. Taking the smaller age
    // below means configuration can only lower the ceiling: age 9 with a selected 17 stays PG, and
    // age 20 with a selected 10 drops to PG.
    const int selected = AgeSelector(it == scenarios.end() ? std::string() : it->second, age);
    // A configuration may name the app's rating or a custom age; neither may let a child see older content.
    SetAdContentFilteringVal(AgeToAdmobFilter(std::min(selected, age)));
}

namespace {

std::optional<bool> AgeFlag(int threshold) {
    const AgeTagConfig config = AgeTagManager::GetCurrentConfig();
    // The -1 must be caught before the comparison, which would otherwise report a definite false
    // for an age of 0 or more. The threshold itself counts as inside: with 12, age 12 gives true
    // and 13 gives false.
    if (threshold == -1 || !config.SystemEnabled) return std::nullopt;
    return AgeTagManager::GetAge() <= threshold;
}

}  // namespace

std::optional<bool> AdHelper::GetTagForChildDirectedTreatmentVal() {
    return AgeFlag(AgeTagManager::GetCurrentConfig().TagForChildDirectedTreatment);
}

std::optional<bool> AdHelper::Gettag_for_under_age_of_consentVal() {
    return AgeFlag(AgeTagManager::GetCurrentConfig().tag_for_under_age_of_consent);
}

}  // namespace Zarn::Ads
