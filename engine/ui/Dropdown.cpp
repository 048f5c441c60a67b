/*
 * Keeps the selected index within the options and copies the selected text to the caption, before
 * any listener hears of a change.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        options.push_back({text, {}});
}

// Resets the selection without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

int Dropdown::Clamp(int value) const {
    // std::clamp needs its upper bound at or above the lower one, and an empty list would give -1.
    // With three options, 7 becomes 2.
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int clamped = Clamp(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    if (changed) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) caption->text = SelectedText();
}

std::string Dropdown::SelectedText() const {
    // Clamped again because `options` is public and may have shrunk since value_ was set.
    const int index = Clamp(value_);
    return options.empty() ? std::string() : options[static_cast<std::size_t>(index)].text;
}

}  // namespace engine
