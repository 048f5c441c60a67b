/*
 * Checks the seven-day bonus row: which day can be claimed, what it pays, and how a missed day, a
 * finished row or a clock set back changes it. The last claim date, the reward count and the combo
 * count pass from one launch to the next through the preferences. Open rebuilds the whole scene on
 * each call, while the fixed clock moves only when a test calls NextDay.
 */
#include "game/menus/daily/DailyBonusControllerNew.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/WallClock.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/ShopRig.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/daily/DailyBonusButtonNew.h"

namespace {

using Keys = Global::PrefKeyNames;
using namespace std::chrono_literals;

// The shipped row: 500 soft, 1000 soft, 10 hard, 2000 soft, 20 hard, 3500 soft, 50 hard; combo step 0.2.
class DailyBonusTest : public shoptest::ShopRig {
protected:
    void SetUp() override {
        ShopRig::SetUp();
        engine::WallClock::SetUtcOffset(0s);
        // The dates stored by the tests below are chosen around this moment, 10:00 on March 2. The
        // zero UTC offset keeps stored text and clock on the same calendar day.
        SetClock(2026y / 3 / 2, 10h);
    }
    void TearDown() override {
        engine::WallClock::UseSystem();
        ShopRig::TearDown();
    }

    static void SetClock(std::chrono::year_month_day date, std::chrono::hours hour) {
        engine::WallClock::SetFixed(std::chrono::sys_days{date} + hour);
    }
    static void NextDay(int days = 1) { engine::WallClock::Advance(std::chrono::hours(24 * days)); }

    // A launch of the menu with the panel built and hidden; returns whether it showed and filled its row.
    bool Open() {
        // Launch destroys the previous scene, so daily and the old button pointers are invalid
        // until they are filled again below.
        Launch();
        engine::Object& panel = engine::CreateObject("DailyBonus");
        // Hidden before the controller is added, so the panel cannot come up while its button list
        // is still empty.
        panel.SetActive(false);
        daily = &panel.AddComponent<DailyBonusControllerNew>();
        buttons.clear();
        for (int i = 0; i < 7; ++i) {
            engine::Object& object = engine::CreateObject("Day" + std::to_string(i));
            auto& button = object.AddComponent<DailyBonusButtonNew>();
            button.dailyBonusController = daily;
            for (std::size_t part = 0; part < 4; ++part) {
                engine::Object& child = engine::CreateObject("Part");
                child.AddComponent<engine::TextMesh>();
                // The order matters to the test: Caption reads the text of part 3.
                button.usedObjects[part] = &child;
            }
            button.rewardText = &engine::CreateObject("Reward").AddComponent<engine::TextMesh>();
            button.dayText = &engine::CreateObject("DayText").AddComponent<engine::TextMesh>();
            daily->buttons.push_back(&button);
            buttons.push_back(&button);
        }
        // ShowDaily decides whether the panel may appear; the row is filled over the following
        // frames, so Ready is asked only after them.
        const bool shown = daily->ShowDaily();
        Frames(2);
        return shown && daily->Ready();
    }
    int Claimable() const {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->active) return static_cast<int>(i);
        // No button is active, so nothing can be claimed.
        return -1;
    }
    std::string Caption(int i) const {
        return buttons[static_cast<std::size_t>(i)]->usedObjects[3]->GetComponent<engine::TextMesh>()->text;
    }
    static int Soft() { return VirtualCurrencyManager::GetCurrencyBalance("Money"); }

    DailyBonusControllerNew* daily = nullptr;
    std::vector<DailyBonusButtonNew*> buttons;
};

TEST_F(DailyBonusTest, FirstLaunchOffersDayOneAndTheNextDayWalksOn) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Claimable(), 0);
    EXPECT_NE(buttons[0]->dayText->text.find('1'), std::string::npos) << buttons[0]->dayText->text;
    const int before = Soft();
    daily->ClaimReward();
    EXPECT_EQ(Soft(), before + 500);
    daily->ClaimReward();
    EXPECT_EQ(Soft(), before + 500) << "one claim a day";

    // The engine is new here, so the refusal must come from the stored claim date, not from
    // memory.
    EXPECT_FALSE(Open()) << "not again the same day";
    NextDay();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Claimable(), 1);
    EXPECT_EQ(Caption(0), "COLLECTED");
}

TEST_F(DailyBonusTest, AMissedDayStartsTheRowAndTheComboAgain) {
    Prefs().SetInt(Keys::dailyComboCount, 2);
    Prefs().SetInt(Keys::dailyRewardCount, 9);
    // March 1 was skipped. Only about 34 hours have passed, so counting full 24-hour spans would
    // give one day, while the calendar dates are two apart.
    Prefs().SetString(Keys::dailyLastDate, "2026-02-28 23:59:00");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Claimable(), 0);
    EXPECT_EQ(Prefs().GetInt(Keys::dailyComboCount), 0);
    // Combo 0 gives 0.2 x 0 + 1.
    EXPECT_FLOAT_EQ(daily->multiplier, 1.0f);
}

TEST_F(DailyBonusTest, AFinishedRowRaisesTheNextRowsRewardsAndDayNumbers) {
    Prefs().SetInt(Keys::dailyRewardCount, 6);
    Prefs().SetString(Keys::dailyLastDate, "2026-03-01 08:00:00");
    ASSERT_TRUE(Open());
    // Six rewards were taken and the last one was yesterday, so the seventh button, index 6, is
    // next.
    EXPECT_EQ(Claimable(), 6);
    daily->ClaimReward();
    EXPECT_EQ(Prefs().GetInt(Keys::dailyComboCount), 1);

    NextDay();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Claimable(), 0);
    EXPECT_EQ(buttons[0]->rewardText->text, "600") << "500 x (0.2 x 1 + 1)";
    // Day numbers run on across rows: the second row starts at 7 + 1 and ends at 7 + 7.
    EXPECT_NE(buttons[0]->dayText->text.find('8'), std::string::npos) << buttons[0]->dayText->text;
    EXPECT_NE(buttons[6]->dayText->text.find("14"), std::string::npos) << buttons[6]->dayText->text;
}

TEST_F(DailyBonusTest, AClockSetBackWithholdsThePanel) {
    Prefs().SetString(Keys::dailyLastDate, "2026-03-01 08:00:00");
    // By the claim date alone, March 2 would be a valid next day. The later activity time is what
    // reveals the clock change.
    Prefs().SetString(Keys::lastActivity, "2026-03-05 08:00:00");
    EXPECT_FALSE(Open()) << "behind the last activity";

    Prefs().DeleteKey(Keys::dailyLastDate);
    EXPECT_TRUE(Open()) << "a player who never claimed always sees it";
}

TEST_F(DailyBonusTest, NoClaimBeforeTheRowIsFilled) {
    Launch();
    engine::Object& panel = engine::CreateObject("DailyBonus");
    auto& early = panel.AddComponent<DailyBonusControllerNew>();
    // ShowDaily never ran, so no reward has been read yet. A stored claim date would be the trace
    // of an accepted claim.
    early.ClaimReward();
    EXPECT_FALSE(Prefs().HasKey(Keys::dailyLastDate)) << "a claim at an unread multiplier would pay a car";
}

}  // namespace
