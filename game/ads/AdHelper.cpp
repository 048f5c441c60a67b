#include "game/ads/AdHelper.h"

#include "engine/core/WallClock.h"
#include "game/ads/AgeTagManager.h"

namespace Zarn::Ads {

AdHelper::Date AdHelper::Today() {
    using namespace std::chrono;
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
    const Date earliest{today.day, today.month, today.year - 150};
    return IsValid(date) && IsBefore(date, today) && !IsBefore(date, earliest);
}

int AdHelper::DateToAge(const Date& birthDate) {
    Date today = Today();
    int age = today.year - birthDate.year;
    if (today.month < birthDate.month || (today.month == birthDate.month && today.day < birthDate.day)) --age;
    return age;
}

void AdHelper::SetAgeFilter(const Date& birthDate) {
    AgeTagManager::SetAge(DateToAge(birthDate));
}

}  // namespace Zarn::Ads
