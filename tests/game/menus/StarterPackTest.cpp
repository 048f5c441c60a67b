/*
 * Follows a starter pack from eligibility through its timed offer to the grant and the banner.
 * Progress counters in the preferences decide which pack TSVManager offers, and the offer's end is
 * kept both in a static field and as stored text. The wall clock is fixed, so remaining times are
 * exact and pass only through Advance, while Frames lets the banner notice the change.
 */
#include "game/menus/StarterPack.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/WallClock.h"
#include "game/data/CarInfo.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/ShopRig.h"
#include "game/menus/VirtualCurrencyManager.h"

namespace {

using namespace std::chrono;
using Keys = Global::PrefKeyNames;
using Pack = TSVManager::StarterPack;

class StarterPackTest : public shoptest::ShopRig {
protected:
    void SetUp() override {
        ShopRig::SetUp();
        engine::WallClock::SetFixed(sys_days{year{2026} / June / 15} + hours(12));
        engine::WallClock::SetUtcOffset(seconds(0));
        // The hide date is static and outlives a test. Earliest means it is not loaded, so the
        // next read goes to the stored text.
        Pack::_HideDate = DateTimeText::Earliest();
        StarterPack::_Pack.reset();
    }
    void TearDown() override {
        // The fixed clock is shared by the whole process and would otherwise leak into later
        // tests.
        engine::WallClock::UseSystem();
        Pack::_HideDate = DateTimeText::Earliest();
        StarterPack::_Pack.reset();
        ShopRig::TearDown();
    }

    // A player far enough along for every pack of the shipped table.
    static void Veteran() {
        // Call this after SetUp, which installs empty preferences.
        Prefs().SetInt(Keys::sessionsCount, 100);
        Prefs().SetInt(Keys::racesPlayed, 500);
        Prefs().SetInt(Keys::storyProgress, 100);
    }
    static TSVManager& Tables() { return *TSVManager::instance; }
    static CarInfo Car(int slot) { return CarInfo::Load(*CarsData::instance->cars[slot]); }
};

TEST_F(StarterPackTest, TheHighestEligiblePackIsOfferedAndItsOfferStartsOnce) {
    Launch();
    EXPECT_FALSE(Tables().GetAvailablePack()) << "a new player has no offer";
    Prefs().SetInt(Keys::sessionsCount, 3);
    Prefs().SetInt(Keys::racesPlayed, 10);
    Prefs().SetInt(Keys::storyProgress, 6);
    auto offered = Tables().GetAvailablePack();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->ID, 2) << "packs 1 and 2 are eligible";
    EXPECT_EQ(Prefs().GetInt(Keys::shownPackId), 2);
    const auto hide = Pack::HideDate();
    // Offered at noon on June 15, pack 2 ends at noon on June 17.
    EXPECT_EQ(hide, DateTimeText::Now() + hours(48));

    engine::WallClock::Advance(hours(1));
    // Dropping the cached date imitates a restart. An offer that began again would now end at
    // 13:00, an hour later.
    Pack::_HideDate = DateTimeText::Earliest();
    EXPECT_EQ(Tables().GetAvailablePack()->ID, 2);
    EXPECT_EQ(Pack::HideDate(), hide) << "read back from the stored text, not set again";

    // Its offer ended: pack 1 is never offered again.
    Prefs().SetInt(Keys::lastPackId, 2);
    // The player's progress still qualifies for packs 1 and 2, so the last ended id alone rules
    // both out.
    Prefs().SetInt(Keys::shownPackId, 0);
    EXPECT_FALSE(Tables().GetAvailablePack());
}

TEST_F(StarterPackTest, GrantAddsToAnOwnedCarAndKeepsBoughtFlags) {
    Launch();
    // A copy, so the edits below leave the shared table alone.
    Pack pack = Tables()._StarterPacksList[0];
    pack.NoAds = 2;
    pack.DoubleCash = 0;
    StarterPack::PackBought(pack);
    const CarInfo first = Car(pack.CarOrder);
    EXPECT_TRUE(first.available);
    EXPECT_EQ(first.totalLives, pack.ExtraLife + 1);
    EXPECT_FLOAT_EQ(first.nearMissBonus, pack.NearMissBonus + 1.0f);
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 1) << "a value above 0 is stored as 1";
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoney), 0);
    EXPECT_EQ(Prefs().GetInt(Keys::car), pack.CarOrder);
    EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Money"), pack.CashAmount);

    // Cleared so that a second grant which wrote the flag would show.
    Prefs().SetInt(Keys::noAds, 0);
    Prefs().SetInt(Keys::doubleMoneyNoAds, 1);
    pack.DoubleCash = 1;
    StarterPack::PackBought(pack);
    // With 2 extra lives, the first grant would give 3 and this one 5: the starting life is
    // counted once.
    EXPECT_EQ(Car(pack.CarOrder).totalLives, first.totalLives + pack.ExtraLife) << "owned: lives added";
    EXPECT_FLOAT_EQ(Car(pack.CarOrder).nearMissBonus, first.nearMissBonus + pack.NearMissBonus);
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 0) << "an owner of both keeps the flags as they are";
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoney), 0);
}

TEST_F(StarterPackTest, BannerShowsTheOfferCountsDownAndHidesAtTheEnd) {
    Launch();
    Veteran();
    engine::Object& bannerObject = engine::CreateObject("StarterPack");
    StarterPack& banner = bannerObject.AddComponent<StarterPack>();
    engine::Object& price = engine::CreateObject("Price");
    banner._Price = &price.AddComponent<engine::TextMesh>();
    banner._Timer = &engine::CreateObject("Timer").AddComponent<engine::TextMesh>();
    bannerObject.SetActive(false);
    // Switching the object off and on runs its enable step again, now that both text fields are
    // set.
    bannerObject.SetActive(true);
    Frames(30);
    ASSERT_TRUE(StarterPack::_Pack);
    EXPECT_EQ(StarterPack::_Pack->ID, 8);
    EXPECT_EQ(banner._Price->text, "$19.99") << "priced by the product the store knows";
    // Hours are not folded into days: four days read as 96.
    EXPECT_EQ(banner._Timer->text, "96:00:00");

    // Advances by exactly the offer's length, so the offer is already over when zero time remains.
    engine::WallClock::Advance(hours(96));
    Frames(30);
    EXPECT_FALSE(StarterPack::_Pack);
    EXPECT_EQ(Prefs().GetInt(Keys::lastPackId), 8);
    EXPECT_TRUE(StarterPack::StarterPackShownThisGameplay);
}

}  // namespace
