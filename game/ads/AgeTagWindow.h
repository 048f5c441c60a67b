#pragma once
// The birth-date window inside the "AgeTagCanvas" template: day, month and year choices, each stepped with
// its own up and down buttons, and a confirm button (SetAge). A real date before today stores the age and the
// ad content ceiling and closes the window; anything else shows "Wrong date!" and keeps it open. While it is
// shown it takes the touches that the loader otherwise holds back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

namespace Zarn::Ads {

class AgeTagWindow : public engine::Component {
public:
    // One drop-down: its option texts and the selected index, -1 while nothing is selected.
    struct Choice {
        std::vector<std::string> options;
        int value = -1;
        // The selected option's text; "--" while nothing is selected.
        std::string Shown() const;
    };

    // Set in the scene.
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> firstText;
    engine::Ref<engine::Object> errorText;
    engine::Ref<engine::TextMesh> error;
    // The texts that show the three choices.
    engine::Ref<engine::TextMesh> dayText, monthText, yearText;

    Choice day;
    Choice month;
    Choice year;
    bool isShown = false;
    static inline const std::string pattern = "dd-MM-yyyy";

    static inline engine::Event<> WindowShown;
    static inline engine::Event<> WindowClosed;

    void Show();
    void Hide();
    // Confirms the selected date.
    void SetAge();

    // Selects the options of a date (how a script picks it); a part outside the options selects nothing.
    void Select(int dayOfMonth, int monthOfYear, int fullYear);

    // The step buttons: the next or previous option, wrapping round (ten years a step stops at either end);
    // the first step from nothing selects the first option.
    void DayUp();
    void DayDown();
    void MonthUp();
    void MonthDown();
    void YearUp();
    void YearDown();
    void YearUp10();
    void YearDown10();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;

private:
    void Step(Choice& choice, int by);
    void Refresh();
    // The touch block in force before the window was shown.
    bool touchWasBlocked_ = false;
};

}  // namespace Zarn::Ads
