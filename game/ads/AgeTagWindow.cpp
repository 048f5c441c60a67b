/*
 * Runs the birth-date picker. Start fills the three option lists, the step buttons move the
 * selected indexes, and Refresh copies the selected texts to the labels. SetAge reads those texts
 * back as numbers and lets AdHelper judge the date before it is applied. The choices hold list
 * positions, not dates, so Start, Select and the year buttons must agree on the order: days and
 * months rise from 1, years fall from the current one.
 */
#include "game/ads/AgeTagWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AgeTagManager.h"
#include "game/race/input/TouchManager.h"

namespace Zarn::Ads {

namespace {

std::string TwoDigits(int value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Reads up to four decimal digits: "07" gives 7. Empty text, longer text or a character that is no
// digit gives -1, which callers treat as unreadable.
int ParseInt(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return text.empty() || text.size() > 4 ? -1 : value;
}

// Exactly "dd.MM.yyyy"; false for anything else.
bool ParseDefaultDate(const std::string& text, int& d, int& m, int& y) {
    // In "24.05.1998" the dots stand at positions 2 and 5, which gives 24, 5 and 1998. Ranges are
    // not checked here; SelectIndex later turns a day such as 45 into no selection.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return false;
    d = ParseInt(text.substr(0, 2));
    m = ParseInt(text.substr(3, 2));
    y = ParseInt(text.substr(6, 4));
    return d >= 0 && m >= 0 && y >= 0;
}

void SelectIndex(AgeTagWindow::Choice& choice, int index) {
    choice.value = index >= 0 && index < static_cast<int>(choice.options.size()) ? index : -1;
}

}  // namespace

std::string AgeTagWindow::Choice::Shown() const {
    return value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value)]
                                                                  : "--";
}

void AgeTagWindow::Start() {
    // The lists are emptied first so that another Start would not append the options twice.
    day.options.clear();
    for (int d = 1; d <= 31; ++d)
        day.options.push_back(TwoDigits(d));
    month.options.clear();
    for (int m = 1; m <= 12; ++m)
        month.options.push_back(TwoDigits(m));
    year.options.clear();
    // Index 0 is the current year and index 150 the oldest, which makes 151 options.
    const int thisYear = AdHelper::Today().year;
    for (int y = thisYear; y >= thisYear - 150; --y)
        year.options.push_back(std::to_string(y));
    // The preselection below needs the lists filled, because SelectIndex checks positions against
    // their size.
    day.value = month.value = year.value = -1;
    int d = 0;
    int m = 0;
    int y = 0;
    // A default date that does not read preselects nothing: the player chooses every part.
    if (AgeTagManager::GetCurrentConfig().AutoComplete &&
        ParseDefaultDate(AgeTagManager::GetCurrentConfig().DefaultDate, d, m, y))
        Select(d, m, y);
    // Needed when nothing was preselected, so that the labels show "--".
    Refresh();
}

void AgeTagWindow::Select(int dayOfMonth, int monthOfYear, int fullYear) {
    SelectIndex(day, dayOfMonth - 1);
    SelectIndex(month, monthOfYear - 1);
    // If the current year were 2020, 1998 would be index 22; a future year gives a negative index
    // and selects nothing.
    SelectIndex(year, AdHelper::Today().year - fullYear);
    Refresh();
}

void AgeTagWindow::Step(Choice& choice, int by) {
    const int count = static_cast<int>(choice.options.size());
    // Protects the remainder below from a division by zero while the list is empty.
    if (count == 0) return;
    // A single step wraps: with 31 days, going down from index 0 gives (-1 % 31 + 31) % 31 = 30.
    // The added count is needed because the remainder of a negative number is negative in C++. A
    // ten-year step is clamped instead, so index 4 moved by -10 stops at 0.
    if (choice.value < 0)
        choice.value = 0;
    else if (by == 1 || by == -1)
        choice.value = ((choice.value + by) % count + count) % count;
    else
        choice.value = std::clamp(choice.value + by, 0, count - 1);
    Refresh();
}

void AgeTagWindow::DayUp() {
    Step(day, 1);
}
void AgeTagWindow::DayDown() {
    Step(day, -1);
}
void AgeTagWindow::MonthUp() {
    Step(month, 1);
}
void AgeTagWindow::MonthDown() {
    Step(month, -1);
}
// The year list runs newest first, so "up" is a later year.
void AgeTagWindow::YearUp() {
    Step(year, -1);
}
void AgeTagWindow::YearDown() {
    Step(year, 1);
}
void AgeTagWindow::YearUp10() {
    Step(year, -10);
}
void AgeTagWindow::YearDown10() {
    Step(year, 10);
}

void AgeTagWindow::Refresh() {
    // A label that is not set in the scene is skipped.
    if (dayText) dayText->text = day.Shown();
    if (monthText) monthText->text = month.Shown();
    if (yearText) yearText->text = year.Shown();
}

void AgeTagWindow::Show() {
    if (parent) parent->SetActive(true);
    isShown = true;
    // The earlier block is remembered before it is lifted, so that Hide can restore it.
    touchWasBlocked_ = TouchManager::blockTouch;
    TouchManager::blockTouch = false;
    WindowShown.Raise();
}

void AgeTagWindow::Hide() {
    if (parent) parent->SetActive(false);
    // Without a preceding Show the remembered value means nothing, so the touch block is left
    // alone. WindowClosed is raised in either case.
    if (isShown) TouchManager::blockTouch = touchWasBlocked_;
    isShown = false;
    WindowClosed.Raise();
}

void AgeTagWindow::SetAge() {
    // A part with nothing selected becomes -1, so an incomplete choice reaches the date check as
    // an impossible date.
    auto pick = [](const Choice& c) {
        return c.value >= 0 && c.value < static_cast<int>(c.options.size())
                   ? ParseInt(c.options[static_cast<std::size_t>(c.value)])
                   : -1;
    };
    AdHelper::Date date{pick(day), pick(month), pick(year)};
    if (AdHelper::IsBirthDate(date)) {
        // Applied before Hide, so listeners of WindowClosed run after the age filter is in place.
        AdHelper::SetAgeFilter(date);
        Hide();
        return;
    }
    if (error) error->text = Localization::LocalizationManager::GetText("ageGate_wrongDate");
    if (errorText) errorText->SetActive(true);
    if (firstText) firstText->SetActive(false);
}

const engine::MethodTable& AgeTagWindow::Methods() const {
    static const auto table =
        engine::MethodTable::Of<AgeTagWindow>({{"SetAge", &AgeTagWindow::SetAge},
                                               {"DayUp", &AgeTagWindow::DayUp},
                                               {"DayDown", &AgeTagWindow::DayDown},
                                               {"MonthUp", &AgeTagWindow::MonthUp},
                                               {"MonthDown", &AgeTagWindow::MonthDown},
                                               {"YearUp", &AgeTagWindow::YearUp},
                                               {"YearDown", &AgeTagWindow::YearDown},
                                               {"YearUp10", &AgeTagWindow::YearUp10},
                                               {"YearDown10", &AgeTagWindow::YearDown10}});
    return table;
}

}  // namespace Zarn::Ads
