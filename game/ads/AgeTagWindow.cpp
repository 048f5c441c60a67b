#include "game/ads/AgeTagWindow.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "game/ads/AdHelper.h"

namespace Zarn::Ads {

namespace {

std::string TwoDigits(int value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

int ParseInt(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return text.empty() ? -1 : value;
}

}  // namespace

void AgeTagWindow::Start() {
    day.options.clear();
    for (int d = 1; d <= 31; ++d)
        day.options.push_back(TwoDigits(d));
    month.options.clear();
    for (int m = 1; m <= 12; ++m)
        month.options.push_back(TwoDigits(m));
    year.options.clear();
    const int thisYear = AdHelper::Today().year;
    for (int y = thisYear; y >= thisYear - 150; --y)
        year.options.push_back(std::to_string(y));
}

void AgeTagWindow::Select(int dayOfMonth, int monthOfYear, int fullYear) {
    day.value = dayOfMonth - 1;
    month.value = monthOfYear - 1;
    year.value = AdHelper::Today().year - fullYear;
}

void AgeTagWindow::Show() {
    if (parent) parent->SetActive(true);
    isShown = true;
    WindowShown.Raise();
}

void AgeTagWindow::Hide() {
    if (parent) parent->SetActive(false);
    isShown = false;
    WindowClosed.Raise();
}

void AgeTagWindow::SetAge() {
    auto pick = [](const Choice& c) {
        return c.value >= 0 && c.value < static_cast<int>(c.options.size()) ? ParseInt(c.options[c.value])
                                                                            : -1;
    };
    AdHelper::Date date{pick(day), pick(month), pick(year)};
    if (AdHelper::IsBirthDate(date)) {
        AdHelper::SetAgeFilter(date);
        Hide();
        return;
    }
    error = "Wrong date!";
    if (errorText) errorText->SetActive(true);
    if (firstText) firstText->SetActive(false);
}

const engine::MethodTable& AgeTagWindow::Methods() const {
    static const auto table = engine::MethodTable::Of<AgeTagWindow>({{"SetAge", &AgeTagWindow::SetAge}});
    return table;
}

}  // namespace Zarn::Ads
