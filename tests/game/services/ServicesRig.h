/*
 * Gives a test its own small world and takes it down again. SetUp() replaces the process-wide
 * services with fresh ones that live in memory or in a temporary folder, and TearDown() puts
 * neutral ones back, so nothing leaks into the next test. Tests build the scene objects they need
 * with the Make functions and move time on with Frames(). A derived fixture calls SetUp() of this
 * class first and its TearDown() last.
 */
#pragma once
// Shared setup of the player-services tests: an engine stepped by hand, fresh in-memory preferences,
// game services and reminders, a private data folder, a fixed device clock (UTC) and a leaderboard panel
// with its nine rows and views.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/services/AvatarsCache.h"
#include "game/services/FieldUI.h"
#include "game/services/GPSManager.h"
#include "game/services/LeaderboardUI.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/gameservices/Service.h"
#include "platform/http/Settings.h"
#include "platform/notify/Reminders.h"
#include "platform/prefs/Prefs.h"

namespace servicestest {

using namespace std::chrono;

// Wednesday 2026-12-23 12:00 UTC.
inline const sys_seconds kWednesdayNoon = sys_seconds{sys_days{2026y / December / 23}} + hours{12};

// The engine is a member and so exists before SetUp() runs, while the folder, the clock and the
// services are ready only after it. Objects that depend on those must therefore not be created in
// a constructor.
class ServicesRig : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() writes the unique name over the six X characters, so the pattern has to be a
        // modifiable string. A new folder per test keeps parallel runs apart.
        std::string pattern = (std::filesystem::temp_directory_path() / "kd-svc-XXXXXX").string();
        root = mkdtemp(pattern.data());
        platform::Files::SetDataDir(root);
        platform::Prefs::Install(nullptr);
        platform::http::Settings::Clear();
        platform::Device::SetOffline(false);
        // Tests compute their expected dates and weeks from this fixed instant, and the zero
        // offset makes local time equal to UTC on any machine.
        engine::WallClock::SetFixed(kWednesdayNoon);
        engine::WallClock::SetUtcOffset(seconds{0});
        // The database lies in the folder made above, so this has to come after root is set.
        // AddRival() opens the same file by the same name.
        platform::gameservices::Service::Install(
            std::make_unique<platform::gameservices::Service>(root / "gameservices.sqlite", "me"));
        platform::notify::Reminders::Install(std::make_unique<platform::notify::Reminders>(":memory:"));
        // The sink does nothing with a reminder and answers false. Tests look at what was
        // scheduled through List() instead.
        platform::notify::Reminders::Current().SetSink(
            [](const platform::notify::Reminder&) { return false; });
    }
    void TearDown() override {
        // The engine goes first, so that its objects are destroyed while the services and
        // preferences they may use are still installed. The folder goes last, after the service
        // that keeps its database there has been replaced.
        engine.reset();
        platform::gameservices::Service::Install(nullptr);
        platform::notify::Reminders::Install(nullptr);
        platform::Prefs::Install(nullptr);
        platform::http::Settings::Clear();
        platform::Files::SetDataDir({});
        engine::WallClock::UseSystem();
        // With an error code remove_all() does not throw, so a file that cannot be deleted does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static platform::gameservices::Service& Service() { return platform::gameservices::Service::Current(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Step();
    }

    // No frame is stepped here. A test that needs the manager started calls Frames() itself.
    GPSManager& MakeManager() {
        engine::Object& object = engine->CreateObject("GPSManager");
        return object.AddComponent<GPSManager>();
    }

    // The panel as the menu scene lays it out: nine rows with their children, and the four views.
    LeaderboardUI& MakePanel() {
        engine::Object& panelObject = engine->CreateObject("Leaderboard");
        std::vector<engine::Ref<FieldUI>> fields;
        for (int i = 0; i < 9; ++i) {
            engine::Object& row = engine->CreateObject("Field_" + std::to_string(i + 1));
            row.GetTransform().SetParent(&panelObject.GetTransform(), false);
            // The children carry fixed names and exist before FieldUI is added to the row. Only
            // the glow is assigned by hand below, although Name() and Position() read the two
            // texts through the component.
            for (const char* child : {"name_txt", "position_txt"}) {
                engine::Object& text = engine->CreateObject(child);
                text.GetTransform().SetParent(&row.GetTransform(), false);
                text.AddComponent<engine::TextMesh>();
            }
            engine::Object& avatar = engine->CreateObject("avatar_img");
            avatar.GetTransform().SetParent(&row.GetTransform(), false);
            avatar.AddComponent<engine::MeshRenderer>();
            engine::Object& glow = engine->CreateObject("glow");
            glow.GetTransform().SetParent(&row.GetTransform(), false);
            fields.push_back(&row.AddComponent<FieldUI>());
            fields.back()->glow = &glow;
        }
        LeaderboardUI& panel = panelObject.AddComponent<LeaderboardUI>();
        panel._Fields = fields;
        // Goes over the addresses of the four view fields, so each one receives an object of its
        // own below the panel.
        for (auto* view : {&panel._Container, &panel._Loader, &panel._Reconnect, &panel._Timeout}) {
            engine::Object& object = engine->CreateObject("view");
            object.GetTransform().SetParent(&panelObject.GetTransform(), false);
            *view = &object;
        }
        panelObject.AddComponent<AvatarsCache>();
        return panel;
    }

    // Reads through LeaderboardUI::instance, so MakePanel() has to come first.
    static std::string Name(int row) { return LeaderboardUI::instance->Field(row)->name_txt->text; }
    static std::string Position(int row) { return LeaderboardUI::instance->Field(row)->position_txt->text; }

    // Another player of this machine with a score of this week on `board`.
    void AddRival(const std::string& id, const std::string& name, int score,
                  GPSManager::LeaderboardType board = GPSManager::TwoWay) {
        // Opens a second connection to the file that the installed service uses, so the rival
        // arrives as stored data without a call to the service. INSERT OR REPLACE lets a test add
        // the same player again without a key conflict.
        platform::sqlite::Database db(root / "gameservices.sqlite", "");
        db.Run("INSERT OR REPLACE INTO players(id, name) VALUES(?, ?)", {id, name});
        // The score goes under the service's own current week, which follows the fixed clock. A
        // week written out as a constant would stop matching if that clock were changed.
        db.Run("INSERT OR REPLACE INTO scores(board, week, player, value, at) VALUES(?, ?, ?, ?, 0)",
               {GPSManager::GetLeaderboardID(board), platform::gameservices::Service::CurrentWeek(), id,
                std::int64_t{score}});
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

}  // namespace servicestest
