/*
 * Exercises the folder lookup, the name check, whole-file writes and bounded reads of Files
 * against a fresh temporary folder. The lookup depends on HOME, XDG_DATA_HOME and two overrides
 * held in Files, all of them process-wide. The fixture therefore saves the variables before
 * changing them, and afterwards clears the overrides, restores the variables and deletes the
 * folder. It does not create home or xdg up front, so a test can count what appears under the
 * root.
 */
#include "platform/files/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using platform::Files;

namespace {

// A fresh folder per test, with HOME and XDG_DATA_HOME pointed into it and restored afterwards.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kd-files-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        Remember("HOME", home_);
        Remember("XDG_DATA_HOME", xdg_);
        setenv("HOME", (root_ / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    }
    void TearDown() override {
        Files::SetDataDir({});
        Files::SetResourcesDir({});
        Restore("HOME", home_);
        Restore("XDG_DATA_HOME", xdg_);
        fs::remove_all(root_);
    }

    // Leaves the slot empty when the variable is unset, so Restore can tell unset from set to
    // nothing. The value is copied because a later setenv may invalidate the pointer from getenv.
    static void Remember(const char* name, std::optional<std::string>& slot) {
        if (const char* value = getenv(name)) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    fs::path root_;
    std::optional<std::string> home_;
    std::optional<std::string> xdg_;
};

TEST_F(FilesTest, PersistentFolderFollowsDataDirThenXdgThenHomeAndIsCreated) {
    EXPECT_EQ(Files::PersistentDataPath(), root_ / "xdg" / "kolvo-drive");

    // A relative XDG_DATA_HOME is invalid and ignored, as is an empty one.
    for (const char* xdg : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(Files::PersistentDataPath(), root_ / "home" / ".local" / "share" / "kolvo-drive") << xdg;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Files::PersistentDataPath(), root_ / "home" / ".local" / "share" / "kolvo-drive");

    // An explicit folder wins over the environment, and its missing parent is created along the
    // way. The empty path set further down removes the override again.
    Files::SetDataDir(root_ / "given" / "deep");
    EXPECT_EQ(Files::PersistentDataPath(), root_ / "given" / "deep");
    EXPECT_TRUE(fs::is_directory(root_ / "given" / "deep"));

    Files::SetDataDir({});
    EXPECT_EQ(Files::PersistentDataPath(), root_ / "home" / ".local" / "share" / "kolvo-drive");
}

TEST_F(FilesTest, PersistentFileRefusesNamesThatLeaveTheFolder) {
    Files::SetDataDir(root_ / "data");
    struct Case {
        std::string name;
        std::optional<fs::path> expected;
    };
    // A .. component is refused even in saves/../inside.txt, which would end up inside the folder.
    // The name ..hidden is allowed because it only begins with two dots. The last name has an
    // explicit length of 10 to carry the bytes after its NUL.
    const Case cases[] = {
        {"prefs.sqlite", root_ / "data" / "prefs.sqlite"},
        {"saves/slot1.txt", root_ / "data" / "saves" / "slot1.txt"},
        {"./a//b.txt", root_ / "data" / "a" / "b.txt"},
        {"..hidden", root_ / "data" / "..hidden"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"saves/", std::nullopt},
        {"..", std::nullopt},
        {"../escape.txt", std::nullopt},
        {"saves/../../escape.txt", std::nullopt},
        {"saves/../inside.txt", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {std::string("a\0/../../b", 10), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::PersistentFile(c.name), c.expected) << '"' << c.name << '"';
    }
}

TEST_F(FilesTest, WriteTextReplacesWholeFileAndLeavesNoTemporaries) {
    // The parent folders do not exist yet, so the first write must create them.
    const fs::path file = root_ / "nested" / "folder" / "save.txt";
    ASSERT_TRUE(Files::WriteText(file, "first version, rather long"));
    // At 13 bytes this is shorter than the 26 written before, so an overwrite without truncation
    // would leave a tail of the old text.
    ASSERT_TRUE(Files::WriteText(file, std::string("second\0binary", 13)));
    EXPECT_EQ(Files::ReadText(file), std::string("second\0binary", 13));
    ASSERT_TRUE(Files::WriteText(file, ""));
    EXPECT_EQ(Files::ReadText(file), "");

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailedWriteReportsAndKeepsWhatWasThere) {
    // A folder standing where the file should go makes the final rename fail.
    const fs::path blocked = root_ / "blocked";
    fs::create_directories(blocked / "inside");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Files::WriteText(blocked, "text"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(blocked.string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // The blocked folder is the root's only entry; a temporary file left by the failed write would
    // make it two.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const fs::path fifo = root_ / "pipe.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path endless = root_ / "zero.txt";
    // /dev/zero never reaches end of file, so a read that is neither refused nor bounded would not
    // finish.
    fs::create_symlink("/dev/zero", endless);
    const fs::path ten = root_ / "ten.txt";
    ASSERT_TRUE(Files::WriteText(ten, "0123456789"));
    fs::create_symlink(ten, root_ / "link.txt");

    struct Case {
        fs::path file;
        std::uintmax_t limit;
        std::optional<std::string> text;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. A link is judged
    // by its target, so link.txt is read while the link to /dev/zero is not.
    const Case cases[] = {
        {root_ / "missing.txt", Files::kMaxReadBytes, std::nullopt},
        {root_, Files::kMaxReadBytes, std::nullopt},
        // Nobody writes to the pipe: the read must not wait for a writer.
        {fifo, Files::kMaxReadBytes, std::nullopt},
        {endless, Files::kMaxReadBytes, std::nullopt},
        {ten, 9, std::nullopt},
        {ten, 10, "0123456789"},
        {root_ / "link.txt", 10, "0123456789"},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases)
        EXPECT_EQ(Files::ReadText(c.file, c.limit), c.text) << c.file << " within " << c.limit;
    testing::internal::GetCapturedStderr();

    // HoldsText needs an exact match: the same length with a different last digit fails, and so
    // does a prefix. What cannot be read does not even match an empty text.
    EXPECT_TRUE(Files::HoldsText(ten, "0123456789"));
    EXPECT_FALSE(Files::HoldsText(ten, "0123456780"));
    EXPECT_FALSE(Files::HoldsText(ten, "012345678"));
    EXPECT_FALSE(Files::HoldsText(fifo, ""));
    EXPECT_FALSE(Files::HoldsText(endless, ""));
}

TEST_F(FilesTest, ApplicationDataIsTheResourcesFolderUnlessOverridden) {
    EXPECT_EQ(Files::ApplicationDataPath(), fs::path(KD_RESOURCES_DIR));
    Files::SetResourcesDir(root_ / "res");
    EXPECT_EQ(Files::ApplicationDataPath(), root_ / "res");
}

}  // namespace
