/*
 * Checks how ad settings kept as text in the preferences are read, where odd text leads to a
 * fallback and not to an error, and how the tablet test and the rewarded slots get their results.
 * Every test begins with newly installed preferences and ends with the screen values reset, since
 * both are global.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Ads::AdHelper;
using Zarn::Ads::AdParameters;

class AdSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Prefs::Install(nullptr); }
    void TearDown() override { engine::Screen::Reset(); }
    // Writes the raw text past the AdHelper setters, so tests can store values that those setters
    // would not produce.
    static void Store(const char* key, const char* value) {
        platform::Prefs::Current().SetString(key, value);
    }
};

TEST_F(AdSettingsTest, StoredMediationSourceMatchesMemberNamesExactly) {
    struct Case {
        const char* stored;
        AdHelper::MediationSource source;
    };
    // The member is spelled "ironsource", so "IronSource" does not match and gives adMob, just as
    // empty text does.
    for (const Case& c :
         {Case{"", AdHelper::MediationSource::adMob}, Case{"AdMob", AdHelper::MediationSource::adMob},
          Case{"IronSource", AdHelper::MediationSource::adMob},
          Case{"ironsource", AdHelper::MediationSource::ironsource},
          Case{"heyzap", AdHelper::MediationSource::heyzap}}) {
        Store("mediationSource", c.stored);
        EXPECT_EQ(AdHelper::MediationSrc(), c.source) << c.stored;
    }
    // The setter writes the member name itself, which is the spelling the exact match above
    // accepts.
    AdHelper::SetMediationSrc(AdHelper::MediationSource::ironsource);
    EXPECT_EQ(platform::Prefs::Current().GetString("mediationSource"), "ironsource");
}

TEST_F(AdSettingsTest, ContentFilterIgnoresCaseAndKeepsTheCacheForOtherTexts) {
    Store("adContentFiltering", "pg");
    EXPECT_EQ(AdHelper::AdContentFilteringVal(), AdHelper::AdContentFiltering::PG);
    // This text names no filter, so the PG from the read above stays in force. The order matters:
    // the fallback is the last good value, not a fixed default.
    Store("adContentFiltering", "everyone");
    EXPECT_EQ(AdHelper::AdContentFilteringVal(), AdHelper::AdContentFiltering::PG);
}

TEST_F(AdSettingsTest, NoAdsVersionsSkipEmptyPieces) {
    AdHelper::SetAppVersionNoAds({12, 15});
    // Each number is followed by a comma, so splitting the text leaves an empty last piece that
    // the reader has to drop.
    EXPECT_EQ(platform::Prefs::Current().GetString("appVersionNoAds"), "12,15,");
    EXPECT_EQ(AdHelper::AppVersionNoAds(), (std::vector<int>{12, 15}));
    Store("appVersionNoAds", "");
    EXPECT_TRUE(AdHelper::AppVersionNoAds().empty()) << "no spurious version 0";
    // The empty piece and the one that is no number are skipped, and reading goes on behind them,
    // so 9 is still found.
    Store("appVersionNoAds", "7,,x,9");
    EXPECT_EQ(AdHelper::AppVersionNoAds(), (std::vector<int>{7, 9}));
}

TEST_F(AdSettingsTest, TabletNeedsMoreThanSixInchesAndMoreThan728Pixels) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The diagonals are about 5.0, 9.7, 7.0 and 7.0 inches. The third screen is large enough but
    // only 720 pixels wide, so each of the two conditions is seen to fail alone.
    for (const Case& c : {Case{1080, 1920, 440.0f, false}, Case{1536, 2048, 264.0f, true},
                          Case{720, 1200, 200.0f, false}, Case{800, 1200, 206.0f, true}}) {
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(AdHelper::IsTablet(), c.tablet) << c.width << "x" << c.height;
    }
}

TEST_F(AdSettingsTest, RewardedSlotsResolveThroughTheShippedParameters) {
    EXPECT_EQ(AdParameters::GetRewardedVideoSlotAdsCount(), 2);
    EXPECT_EQ(AdParameters::GetRewardedVideoAdUnitId(2), "ca-app-pub-0000000000000000/1000000004");
    // Slots count from 1 to 2 here; numbers on either side of that range, such as 0 and 5, give
    // the id of the first slot.
    EXPECT_EQ(AdParameters::GetRewardedVideoAdUnitId(0), AdParameters::GetRewardedVideoAdUnitId(1))
        << "slot 0 falls back to slot 01";
    EXPECT_EQ(AdParameters::GetRewardedVideoAdUnitId(5), AdParameters::GetRewardedVideoAdUnitId(1));
    // The lookup from id to slot searches the table in current, so the table is filled first. An
    // id that is not in it gives 0, which is no slot number.
    AdParameters::current.rewardedVideoAdUnitId = AdParameters::LoadRewardedVideoAdUnitIds();
    EXPECT_EQ(AdParameters::GetRewardedVideoAdSlot("ca-app-pub-0000000000000000/1000000004"), 2);
    EXPECT_EQ(AdParameters::GetRewardedVideoAdSlot("unknown"), 0);
    // current is static, so later tests must find the defaults again.
    AdParameters::current = AdParameters{};
}

}  // namespace
