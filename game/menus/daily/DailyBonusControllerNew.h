#pragma once
// The daily bonus panel of the main menu: a row of day buttons, one claim per calendar day. Claims on
// consecutive days walk along the row; every row finished with a currency reward raises a combo that
// multiplies the currency rewards of the rows after it. A missed day starts the row and the combo again.
// The streak lives in stored preferences; the panel rebuilds its view from them each time it shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DailyBonusButtonNew;

class DailyBonusControllerNew : public engine::Component {
public:
    enum RewardType : int { Soft = 0, Hard = 1, Car = 2 };

    // Set in the scene: the day buttons in row order and the icon per reward type.
    std::vector<engine::Ref<DailyBonusButtonNew>> buttons;
    std::vector<std::string> rewardSprites;

    RewardType bonusType = Soft;
    float multiplier = 1.0f;
    // The streak read when the panel showed.
    int day = 0;
    int comboCount = 0;

    int maxDays() const { return static_cast<int>(buttons.size()); }

    // Shows the panel and starts the time check when a claim is due today; the hub asks once per launch.
    bool ShowDaily();
    // A claim is due: never claimed, or last claimed before today and the clock not behind the last activity.
    static bool ClaimDue();
    void StartCheckingTime();
    // Grants the claimable button's reward and goes back to the main menu. Does nothing until the row is
    // filled, so a claim can never be paid at a multiplier not yet read.
    void ClaimReward();
    // The reward of a day button (a car index for a car), and its type in bonusType.
    int GetReward(int dayIndex);
    void UpdateButtons();
    // The row is filled and a claim may be made.
    bool Ready() const { return ready_; }

    const engine::MethodTable& Methods() const override;

private:
    engine::Routine CheckTime();

    bool ready_ = false;
};
