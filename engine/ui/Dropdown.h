#pragma once
// A drop-down: a list of options of which one is selected (value, an index). The caption text shows the
// selected option's text once the value changes or RefreshShownValue runs.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

class Dropdown : public Widget {
public:
    struct Option {
        std::string text;
        std::string image;
    };

    // Set in the scene.
    std::vector<Option> options;
    Ref<Text> captionText;

    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const { return value_; }
    // Clamped to the options (0 when there are none); raises onValueChanged when the value changes, and
    // refreshes the caption.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();
    // The selected option's text; empty when there are no options.
    std::string SelectedText() const;

    // Whether the list is open (a backend opens it on a click and closes it on a choice).
    bool IsExpanded() const { return expanded_; }
    void Show() { expanded_ = interactable; }
    void Hide() { expanded_ = false; }

    Event<int> onValueChanged;

private:
    int Clamp(int value) const;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
