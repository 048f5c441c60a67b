// Stored preferences: a frame that writes 10,000 ints and commits them at its end (goal: at most 20 ms),
// and reopening the store they were written to.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace fs = std::filesystem;
using platform::Prefs;

namespace {

constexpr int kKeys = 10'000;

// mkdtemp overwrites the X's in place, so the pattern has to be a writable string. Each run gets a
// new folder and starts with an empty store.
fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "kd-bench-prefs-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Built before the timed loops, so formatting the names is not measured.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("stage_" + std::to_string(i) + "_best");
    return keys;
}

// Every frame gives each key a new value, so every frame really writes all of them.
void FrameOfIntWrites(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    const fs::path file = folder / "prefs.sqlite";
    const std::vector<std::string> keys = Keys();
    int frame = 0;
    {
        // The scope closes this store before the file is opened again, so the check below reads
        // what was stored and not this object's memory.
        Prefs prefs(file);
        for (auto _ : state) {
            ++frame;
            for (int i = 0; i < kKeys; ++i)
                prefs.SetInt(keys[i], frame * kKeys + i);
            if (!prefs.CommitFrame()) state.SkipWithError("commit failed");
        }
    }
    Prefs reopened(file);
    for (int i = 0; i < kKeys; ++i) {
        // Only the last frame's values may remain: after frame 3, key 7 holds 30,007. Written
        // values start at 10,000, so the default of -1 exposes a missing key.
        if (reopened.GetInt(keys[i], -1) != frame * kKeys + i) {
            state.SkipWithError("values read back after reopening differ");
            break;
        }
    }
    state.counters["writes"] =
        benchmark::Counter(kKeys * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(folder);
}
// Wall time is used because waiting for the disk is part of a commit's cost.
BENCHMARK(FrameOfIntWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReopenStoreOfTenThousandInts(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    const fs::path file = folder / "prefs.sqlite";
    const std::vector<std::string> keys = Keys();
    {
        // CommitFrame is not called here, so the check in the timed loop relies on the values
        // being in the file once this scope ends.
        Prefs prefs(file);
        for (int i = 0; i < kKeys; ++i)
            prefs.SetInt(keys[i], i);
    }
    // A pass covers opening the store, one read and closing it.
    for (auto _ : state) {
        Prefs prefs(file);
        if (prefs.GetInt(keys[kKeys - 1], -1) != kKeys - 1) state.SkipWithError("value read back differs");
    }
    fs::remove_all(folder);
}
BENCHMARK(ReopenStoreOfTenThousandInts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
