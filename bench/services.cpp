// Player services: the leaderboard panel paging through a board of 100 players with their avatars (goal: at
// most 2 ms of frame time per page, no frame over 16 ms while avatars load), and reading and writing 100
// reminders and 100 board entries (goal: at most 1 ms each).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/services/AvatarsCache.h"
#include "game/services/FieldUI.h"
#include "game/services/GPSManager.h"
#include "game/services/LeaderboardUI.h"
#include "platform/files/Files.h"
#include "platform/gameservices/Service.h"
#include "platform/notify/Reminders.h"
#include "platform/prefs/Prefs.h"
#include "platform/sqlite/Database.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::gameservices::Service;

namespace {

// This thread's CPU time: the machine is shared, so wall time also counts other programs.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500. Only
    // differences between two readings are used.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "kd-bench-services-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Writes rivals straight into the service's database file. It creates no tables, so both callers
// construct the Service on that file first.
void AddPlayers(const fs::path& file, int count) {
    platform::sqlite::Database db(file, "");
    // One transaction holds all the inserts, four per player. Without it SQLite would commit every
    // row by itself and the setup would be far slower.
    db.Run("BEGIN");
    for (int i = 0; i < count; ++i) {
        const std::string id = "rival" + std::to_string(i);
        db.Run("INSERT OR REPLACE INTO players(id, name) VALUES(?, ?)",
               {id, "Rival number " + std::to_string(i)});
        // Each rival gets the same score on all three boards for the current week. Scores fall by
        // 37 per rival, from 100,000 to 96,337 for the hundredth, so no two rivals tie.
        for (int board = 0; board < 3; ++board)
            db.Run("INSERT OR REPLACE INTO scores(board, week, player, value, at) VALUES(?, ?, ?, ?, 0)",
                   {GPSManager::GetLeaderboardID(board), Service::CurrentWeek(), id,
                    std::int64_t{100000 - i * 37}});
    }
    db.Run("COMMIT");
}

// Assembles the panel by hand, without a scene. The caller steps the engine only after this
// returns, so the panel's references are filled in before its first frame.
LeaderboardUI& MakePanel(engine::Engine& engine) {
    engine::Object& panelObject = engine.CreateObject("Leaderboard");
    std::vector<engine::Ref<FieldUI>> fields;
    for (int i = 0; i < 9; ++i) {
        engine::Object& row = engine.CreateObject("Field_" + std::to_string(i + 1));
        row.GetTransform().SetParent(&panelObject.GetTransform(), false);
        // The children get their names and components before FieldUI is added to the row, so the
        // row is complete by then.
        for (const char* child : {"name_txt", "position_txt"}) {
            engine::Object& text = engine.CreateObject(child);
            text.GetTransform().SetParent(&row.GetTransform(), false);
            text.AddComponent<engine::TextMesh>();
        }
        engine::Object& avatar = engine.CreateObject("avatar_img");
        avatar.GetTransform().SetParent(&row.GetTransform(), false);
        avatar.AddComponent<engine::MeshRenderer>();
        fields.push_back(&row.AddComponent<FieldUI>());
    }
    LeaderboardUI& panel = panelObject.AddComponent<LeaderboardUI>();
    panel._Fields = fields;
    // The loop goes over the addresses of the panel's four view fields and points each at an empty
    // object of its own, since this benchmark has no real views to show.
    for (auto* view : {&panel._Container, &panel._Loader, &panel._Reconnect, &panel._Timeout}) {
        engine::Object& object = engine.CreateObject("view");
        object.GetTransform().SetParent(&panelObject.GetTransform(), false);
        *view = &object;
    }
    panelObject.AddComponent<AvatarsCache>();
    return panel;
}

// One iteration pages to the next board and steps frames until its rows and avatars are all in. The pages
// are asked afresh each time (the cache is reset) and the avatar files are removed, so every page loads
// its pictures from the service.
void LeaderboardPages(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    platform::Files::SetDataDir(folder);
    platform::Prefs::Install(nullptr);
    // The order matters: the service is installed before the players are written into its file,
    // and both are in place before the engine and its manager exist.
    Service::Install(std::make_unique<Service>(folder / "gameservices.sqlite", "me"));
    AddPlayers(folder / "gameservices.sqlite", 100);
    double worstFrameMs = 0.0;
    double worstFrameCpuMs = 0.0;
    double pageMs = 0.0;
    double pageCpuMs = 0.0;
    int pages = 0;
    {
        // The inner scope destroys the engine, with the manager and panel in it, before the
        // service is uninstalled and the folder deleted.
        engine::Engine engine;
        GPSManager& manager = engine.CreateObject("GPSManager").AddComponent<GPSManager>();
        LeaderboardUI& panel = MakePanel(engine);
        engine.Step();
        manager.LogIn(false);
        // A few frames for the sign-in to be answered before the first page is asked for.
        for (int i = 0; i < 5; ++i)
            engine.Step();
        for (auto _ : state) {
            manager.ResetCache();
            std::error_code ignored;
            // The overload with an error code does not throw, and a folder that is not there yet
            // is no error.
            fs::remove_all(folder / "avatars", ignored);
            manager.NextLeaderboard();
            double spent = 0.0;
            // At most 120 frames per page. A page that is not complete by then still counts with
            // the time it has used.
            for (int frame = 0; frame < 120; ++frame) {
                const auto start = Clock::now();
                const double cpuStart = CpuMs();
                engine.Step();
                const double cpu = CpuMs() - cpuStart;
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // Only the time inside Step is added up. The benchmark's own time also includes
                // the cache reset and the deletion of the files.
                spent += ms;
                pageCpuMs += cpu;
                worstFrameMs = std::max(worstFrameMs, ms);
                worstFrameCpuMs = std::max(worstFrameCpuMs, cpu);
                // An empty queue may also mean that no avatar has been queued yet, so the page is
                // not taken as complete before kAvatarFrames + 4 frames have run.
                if (!manager._IsUpdatingLeaderboard && panel.QueuedAvatars() == 0 &&
                    frame > Service::kAvatarFrames + 2)
                    break;
            }
            pageMs += spent;
            ++pages;
        }
    }
    // The maximum avoids a division by zero if no page was run.
    state.counters["page_frame_ms"] = pageMs / std::max(pages, 1);
    state.counters["worst_frame_ms"] = worstFrameMs;
    state.counters["page_cpu_ms"] = pageCpuMs / std::max(pages, 1);
    state.counters["worst_frame_cpu_ms"] = worstFrameCpuMs;
    Service::Install(nullptr);
    platform::Files::SetDataDir({});
    fs::remove_all(folder);
}
// The count is fixed, so the averages and worst frames come from 30 pages.
BENCHMARK(LeaderboardPages)->Unit(benchmark::kMillisecond)->Iterations(30);

platform::notify::Reminder Reminder(int id) {
    platform::notify::Reminder r;
    r.id = id;
    r.channel = "basic";
    // Reminders fall due one minute apart, so no two of the hundred share a time: id 99 is due
    // 5,940,000 ms after id 0.
    r.dueMillis = 1'900'000'000'000 + id * 60'000;
    r.title = "Kolvo Drive";
    r.body = "Reminder text number " + std::to_string(id);
    return r;
}

// Every pass schedules the same 100 ids in one store that stays open. Flush is inside the loop, so
// its cost is measured too.
void RemindersWrite100(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    platform::notify::Reminders reminders(folder / "reminders.sqlite");
    for (auto _ : state) {
        for (int id = 0; id < 100; ++id)
            reminders.Schedule(Reminder(id));
        reminders.Flush();
    }
    fs::remove_all(folder);
}
BENCHMARK(RemindersWrite100)->Unit(benchmark::kMillisecond);

void RemindersRead100(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    {
        // The writing store is closed before the loop, so the reminders have to come from the
        // file. Each timed pass then opens it, lists them and closes it.
        platform::notify::Reminders reminders(folder / "reminders.sqlite");
        for (int id = 0; id < 100; ++id)
            reminders.Schedule(Reminder(id));
    }
    for (auto _ : state) {
        platform::notify::Reminders reopened(folder / "reminders.sqlite");
        benchmark::DoNotOptimize(reopened.List().size());
    }
    fs::remove_all(folder);
}
BENCHMARK(RemindersRead100)->Unit(benchmark::kMillisecond);

// 100 score reports answered in one frame, and a page of 100 rows read back.
void BoardWrite100(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    Service service(folder / "gameservices.sqlite", "me");
    // Signing in is requested and then given a Tick before the timed loop, which keeps its cost
    // out of the result.
    service.Authenticate(nullptr);
    service.Tick();
    // Keeps rising across passes, so each report is higher than all before it and never repeats an
    // old score.
    std::int64_t value = 0;
    for (auto _ : state) {
        // The reports rotate over three boards: 34 go to board 0 and 33 to each of the others. The
        // single Tick after them handles the whole batch.
        for (int i = 0; i < 100; ++i)
            service.ReportScore(++value, GPSManager::GetLeaderboardID(i % 3), nullptr);
        service.Tick();
    }
    fs::remove_all(folder);
}
BENCHMARK(BoardWrite100)->Unit(benchmark::kMillisecond);

void BoardRead100(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    Service service(folder / "gameservices.sqlite", "me");
    // One hundred rivals are stored to match the 100 rows requested below, so the page can be
    // filled.
    AddPlayers(folder / "gameservices.sqlite", 100);
    service.Authenticate(nullptr);
    service.Tick();
    for (auto _ : state) {
        // The callback writes to this local by reference, so the Tick that delivers the page has
        // to come before the pass ends.
        std::size_t rows = 0;
        service.LoadScores(
            GPSManager::GetLeaderboardID(0), platform::gameservices::StartFrom::TopScores, 100,
            [&rows](const platform::gameservices::ScorePage& page) { rows = page.scores.size(); });
        service.Tick();
        benchmark::DoNotOptimize(rows);
    }
    fs::remove_all(folder);
}
BENCHMARK(BoardRead100)->Unit(benchmark::kMillisecond);

}  // namespace
