#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::Prefs;

namespace {

constexpr int kKeys = 64;

// What a frame writes: every key carries the frame number, so a half-written frame would show as a mix.
void WriteFrame(Prefs& prefs, int frame) {
    for (int k = 0; k < kKeys; ++k)
        prefs.SetInt("k" + std::to_string(k), frame);
    prefs.SetFloat("half", static_cast<float>(frame) + 0.5f);
    // Varying lengths make the log grow unevenly, so some kills land during checkpoints.
    prefs.SetString("text", std::string(static_cast<size_t>(frame % 700), 'a') + std::to_string(frame));
    prefs.SetInt("frame", frame);
}

// Runs in the forked child: writes frames for ever, telling the parent each committed frame's number.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
    try {
        Prefs prefs(file);
        for (int frame = prefs.GetInt("frame") + 1;; ++frame) {
            WriteFrame(prefs, frame);
            if (!prefs.CommitFrame()) _exit(2);
            if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
        }
    } catch (...) {
        _exit(4);
    }
}

TEST(PrefsCrashTest, KilledWriterLosesAtMostTheFrameInProgress) {
    std::string pattern = (fs::temp_directory_path() / "kd-prefs-crash-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    const fs::path file = root / "prefs.sqlite";

    int committed = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            WriteUntilKilled(file, reports[1]);
        }
        close(reports[1]);

        // Rounds run for different numbers of frames so the kills fall at different points.
        int reported = committed;
        const int target = committed + 40 + round * 29;
        while (reported < target) {
            ASSERT_EQ(read(reports[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        int later = 0;
        while (read(reports[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later))
            reported = later;
        close(reports[0]);

        Prefs prefs(file);
        ASSERT_TRUE(prefs.IsPersistent());
        const int frame = prefs.GetInt("frame");
        // Every reported frame is kept; the one being written when the kill came may or may not be.
        EXPECT_GE(frame, reported);
        EXPECT_LE(frame, reported + 1);
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(prefs.GetInt("k" + std::to_string(k)), frame) << k;
        EXPECT_EQ(prefs.GetFloat("half"), static_cast<float>(frame) + 0.5f);
        EXPECT_EQ(prefs.GetString("text"),
                  std::string(static_cast<size_t>(frame % 700), 'a') + std::to_string(frame));
        committed = frame;
    }
    fs::remove_all(root);
}

}  // namespace
