#pragma once
// The ad framework's stored settings and age helpers.
#include <chrono>

namespace Zarn::Ads {

class AdHelper {
public:
    struct Date {
        int day = 1;
        int month = 1;
        int year = 1970;
    };

    // Whole years between the birth date and today on the device clock.
    static int DateToAge(const Date& birthDate);
    // Stores the age the birth date gives ("UserAge", saved at once).
    static void SetAgeFilter(const Date& birthDate);
    // The device's date today, local time.
    static Date Today();
    // True for a date that exists on the calendar.
    static bool IsValid(const Date& date);
    static bool IsBefore(const Date& a, const Date& b);
    // A date someone alive can be born on: on the calendar, before today and at most 150 years back.
    static bool IsBirthDate(const Date& date);
};

}  // namespace Zarn::Ads
