// Purchases killed half-way: the game is killed at every step where SQLite
// writes (before each commit and after each statement, of the preferences and
// of the store's receipts) while it buys something, then launched again on the
// same files. It may lose that purchase, never pays twice or grants twice,
// never keeps half of one, and both stores open sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/data/CarInfo.h"
#include "game/menus/ShopRig.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/garage/ColorButton.h"
#include "game/menus/garage/GarageController.h"

namespace {

namespace fs = std::filesystem;

// The kill switch every SQLite connection of the process reports to; armed only
// while the purchase runs.
struct KillSwitch {
    bool armed = false;
    long steps = 0;
    long killAt = -1;

    void Step() {
        if (!armed) return;
        if (++steps == killAt) raise(SIGKILL);
    }
};
KillSwitch killSwitch;

int OnCommit(void*) {
    killSwitch.Step();
    return 0;
}

int OnTrace(unsigned, void*, void*, void*) {
    killSwitch.Step();
    return 0;
}

int Watch(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, OnCommit, nullptr);
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, OnTrace, nullptr);
    return SQLITE_OK;
}

int Soft() {
    return VirtualCurrencyManager::GetCurrencyBalance("Money");
}
int Hard() {
    return VirtualCurrencyManager::GetCurrencyBalance("Premium");
}

class PurchaseKillTest : public shoptest::ShopRig {
protected:
    void SetUp() override {
        ShopRig::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kd-purchase-kill-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(Watch));
    }
    void TearDown() override {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(Watch));
        platform::Prefs::Install(nullptr);
        ShopRig::TearDown();
        fs::remove_all(folder);
    }

    // A launch on the folder's preferences and receipts, as the app makes it: the
    // preferences commit at the end of every frame.
    ShopManager& LaunchOnFiles() {
        platform::Prefs::Install(std::make_unique<platform::Prefs>(folder / "prefs.sqlite"));
        platform::store::Store::Install(std::make_unique<platform::store::Store>(
            platform::store::PriceList::BuiltIn(), folder / "store" / "receipts.sqlite"));
        ShopManager& shop = Launch();
        engine->AddHook(engine::FramePhase::EndOfFrame, [] { platform::Prefs::Current().CommitFrame(); });
        Frames(platform::store::Store::InitializeFrames + 2);
        return shop;
    }

    // Runs `setup` then `buy` in a child process killed at SQLite step `killAt`
    // of `buy`; true when it was killed, false when the purchase ran to its end
    // first.
    bool KilledAt(long killAt, const std::function<void(ShopManager&)>& setup,
                  const std::function<void(ShopManager&)>& buy) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t child = fork();
        if (child == 0) {
            ShopManager& shop = LaunchOnFiles();
            setup(shop);
            platform::Prefs::Current().Save();
            killSwitch = {true, 0, killAt};
            buy(shop);
            killSwitch.armed = false;
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return false;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed: " << status;
        return true;
    }

    // The next launch on the files; both stores must open as they were left.
    void Relaunch() {
        LaunchOnFiles();
        Frames(platform::store::Store::AnswerFrames);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
        EXPECT_TRUE(platform::store::Store::Current().GetReceipts().Pending().empty())
            << "a paid purchase is granted at the next launch";
    }

    // Kills the purchase at each of its steps in turn, relaunches and checks what
    // the player has.
    void EveryStep(const std::function<void(ShopManager&)>& setup,
                   const std::function<void(ShopManager&)>& buy, const std::function<void()>& check) {
        long step = 1;
        for (; step < 400 && KilledAt(step, setup, buy); ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            Relaunch();
            check();
            engine.reset();
            if (HasFailure()) return;
        }
        EXPECT_GT(step, 2) << "the purchase writes nothing";
        EXPECT_LT(step, 400);
    }

    fs::path folder;
};

TEST_F(PurchaseKillTest, AGoldPackIsGrantedOnceOrLost) {
    EveryStep([](ShopManager&) {},
              [this](ShopManager& shop) {
                  shop.Buy(ShopManager::Hard2);
                  Frames(platform::store::Store::AnswerFrames + 4);
              },
              [] { EXPECT_TRUE(Hard() == 0 || Hard() == 1000) << Hard(); });
}

// Car 1 costs 5000; car 0's paint 3 costs 400 and decal 2 costs 500.
TEST_F(PurchaseKillTest, AGaragePurchaseIsWholeOrNotAtAll) {
    GarageController* garage = nullptr;
    const auto open = [this, &garage](ShopManager&) {
        Prefs().SetInt(VirtualCurrencyManager::BalanceKey("Money"), 6000);
        garage = &engine::CreateObject("Garage").AddComponent<GarageController>();
        auto& button = engine::CreateObject("Color3").AddComponent<ColorButton>();
        button.garage = garage;
        button.id = 3;
        garage->colorButtons.emplace_back(&button);
        Frames(2);
    };
    const auto car = [](int slot) { return CarInfo::Load(*CarsData::instance->cars[slot]); };
    {
        SCOPED_TRACE("a car");
        EveryStep(
            open,
            [&](ShopManager&) {
                garage->SelectCar(1);
                garage->BuyCar();
                Frames(2);
            },
            [&] {
                EXPECT_TRUE((Soft() == 6000 && !car(1).available) || (Soft() == 1000 && car(1).available))
                    << Soft();
            });
    }
    {
        SCOPED_TRACE("a paint and a decal together");
        EveryStep(
            open,
            [&](ShopManager&) {
                garage->SelectCar(0);
                garage->SelectColor(3, false);
                garage->selectedDecalIndex = 2;
                garage->BuyDecalAndColor();
                Frames(2);
            },
            [&] {
                const CarInfo saved = car(0);
                const bool paint = saved.colors.size() > 3 && saved.colors[3];
                const bool decal = saved.decals.size() > 2 && saved.decals[2];
                EXPECT_TRUE((Soft() == 6000 && !paint && !decal) || (Soft() == 5100 && paint && decal))
                    << Soft() << " " << paint << " " << decal;
            });
    }
}

}  // namespace
