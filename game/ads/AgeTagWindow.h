#pragma once
// The age window inside the "AgeTagCanvas" template: day, month and year choices, confirmed by SetAge.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Zarn::Ads {

class AgeTagWindow : public engine::Component {
public:
    // One drop-down: its option texts and the selected index.
    struct Choice {
        std::vector<std::string> options;
        int value = 0;
    };

    Choice day;
    Choice month;
    Choice year;
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> firstText;
    engine::Ref<engine::Object> errorText;
    std::string error;
    bool isShown = false;
    static inline const std::string pattern = "dd-MM-yyyy";

    static inline engine::Event<> WindowShown;
    static inline engine::Event<> WindowClosed;

    void Show();
    void Hide();
    // Confirms the selected date: a real date before today stores the age and closes the window.
    void SetAge();

    // Selects the options of a date (how a player or a script picks it).
    void Select(int dayOfMonth, int monthOfYear, int fullYear);

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
};

}  // namespace Zarn::Ads
