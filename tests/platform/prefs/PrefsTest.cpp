/*
 * Exercises a key-value store that works in memory and writes its changes to an SQLite file on
 * CommitFrame, on Save or when it is destroyed. The PrefsTest cases use a store without a file,
 * and PrefsFileTest gives each case its own temporary folder. To see what has really reached the
 * file, tests open it with a second Prefs; to stage damage, they write bytes or rows behind the
 * store's back. Problems found while opening are reported on stderr by the constructor, so
 * capturing has to start before it runs.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using platform::Prefs;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PrefsFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kd-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why pattern is a modifiable string.
        // The new folder keeps test runs from seeing each other's files.
        root_ = mkdtemp(pattern.data());
        file_ = root_ / "prefs.sqlite";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Files beside the store whose names start with "prefs.sqlite.broken-".
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            // Leaving out the -wal and -shm names counts a store once, even if SQLite's side files
            // lie next to it.
            if (name.starts_with("prefs.sqlite.broken-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path root_;
    fs::path file_;
};

TEST(PrefsTest, ReadsNameTheirDefaultAndTypesDoNotMix) {
    Prefs prefs;
    EXPECT_EQ(prefs.GetInt("fuel", 15), 15);
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("lastActivity", "never"), "never");
    // Reading with a default must not create the key.
    EXPECT_FALSE(prefs.HasKey("fuel"));

    prefs.SetInt("fuel", 7);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("lastActivity", "today");
    EXPECT_EQ(prefs.GetInt("fuel", 15), 7);
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.25f);
    EXPECT_EQ(prefs.GetString("lastActivity"), "today");

    // Read as another type: the default, while the key still exists.
    EXPECT_EQ(prefs.GetFloat("fuel", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("fuel", "none"), "none");
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);
    EXPECT_EQ(prefs.GetInt("lastActivity", -1), -1);
    EXPECT_TRUE(prefs.HasKey("fuel"));

    // Written as another type: the new value and type replace the old.
    prefs.SetString("fuel", "lots");
    // A key holds one value of one type, so after the string is written the old 7 is gone and
    // GetInt falls back to its default.
    EXPECT_EQ(prefs.GetString("fuel"), "lots");
    EXPECT_EQ(prefs.GetInt("fuel", -1), -1);

    prefs.DeleteKey("fuel");
    EXPECT_FALSE(prefs.HasKey("fuel"));
    EXPECT_EQ(prefs.GetString("fuel", "gone"), "gone");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_FALSE(prefs.HasKey("lastActivity"));
    // Committing succeeds without a file as well, so callers need not ask whether the store is
    // persistent.
    EXPECT_TRUE(prefs.CommitFrame());
}

TEST(PrefsTest, CurrentStoreWorksWithoutSetupAndCanBeReplaced) {
    // Before anything is installed, Current gives a working store that lives in memory only.
    Prefs::Current().SetInt("sessionsCount", 3);
    EXPECT_EQ(Prefs::Current().GetInt("sessionsCount"), 3);
    EXPECT_FALSE(Prefs::Current().IsPersistent());

    auto store = std::make_unique<Prefs>();
    store->SetInt("sessionsCount", 9);
    // Install takes ownership of the store, and Current refers to it from here on.
    Prefs::Install(std::move(store));
    EXPECT_EQ(Prefs::Current().GetInt("sessionsCount"), 9);

    // Installing null drops the store, and Current starts again with an empty one: neither the 9
    // nor the earlier 3 is there. It also keeps this process-wide state from leaking into later
    // tests.
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::Current().HasKey("sessionsCount"));
}

TEST_F(PrefsFileTest, EveryKindOfValueSurvivesARestart) {
    // The length is given because the constructor would otherwise stop at the nul and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    {
        Prefs prefs(file_);
        EXPECT_TRUE(prefs.IsPersistent());
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("whole", 3.0f);
        prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("empty", "");
        prefs.SetString("nul", withNul);
        // Quotes and SQL in the value come back unchanged only if the store treats them as data
        // and not as part of a statement.
        prefs.SetString("text", "Привет, 世界 \"quoted\" 'x'; DROP TABLE prefs;");
        prefs.SetString("", "empty key");
        prefs.SetInt("deleted", 1);
        EXPECT_TRUE(prefs.CommitFrame());
        // The row is already in the file from the commit above, so this deletion has to be written
        // as a change of its own.
        prefs.DeleteKey("deleted");
        EXPECT_TRUE(prefs.Save());
    }
    Prefs prefs(file_);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
    // 3.0f has no fraction but must still come back as a float; reading it as an int gives the
    // default.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    // No number to compute with: the caller's default, while the key still exists.
    EXPECT_EQ(prefs.GetFloat("inf", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetFloat("nan", 0.5f), 0.5f);
    EXPECT_TRUE(prefs.HasKey("nan"));
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("nul"), withNul);
    EXPECT_EQ(prefs.GetString("text"), "Привет, 世界 \"quoted\" 'x'; DROP TABLE prefs;");
    EXPECT_EQ(prefs.GetString(""), "empty key");
    EXPECT_FALSE(prefs.HasKey("deleted"));
}

TEST_F(PrefsFileTest, ChangesReachTheFileOnlyWhenTheFrameCommits) {
    Prefs writer(file_);
    writer.SetInt("old", 1);
    writer.CommitFrame();

    // Removals wait for the commit just as new values do. Until then another Prefs on the same
    // file sees old and no fuel.
    writer.DeleteAll();
    writer.SetInt("fuel", 4);
    writer.SetString("name", "Zarn");
    EXPECT_EQ(Prefs(file_).GetInt("old"), 1);
    EXPECT_FALSE(Prefs(file_).HasKey("fuel"));

    // The removal and both new values arrive together.
    EXPECT_TRUE(writer.CommitFrame());
    Prefs reader(file_);
    EXPECT_FALSE(reader.HasKey("old"));
    EXPECT_EQ(reader.GetInt("fuel"), 4);
    EXPECT_EQ(reader.GetString("name"), "Zarn");
}

TEST_F(PrefsFileTest, FrameWithoutChangesWritesNothing) {
    Prefs prefs(file_);
    prefs.SetInt("fuel", 4);
    prefs.CommitFrame();
    fs::path wal = file_;
    wal += "-wal";
    // Commits are appended to SQLite's write-ahead log, so its size shows whether anything was
    // written. The commit above has already created it.
    const auto walSize = fs::file_size(wal);

    EXPECT_TRUE(prefs.CommitFrame());
    // Setting the value a key already has does not count as a change, so this commit must write
    // nothing. Only the 5 below makes the log grow.
    prefs.SetInt("fuel", 4);
    EXPECT_TRUE(prefs.CommitFrame());
    EXPECT_EQ(fs::file_size(wal), walSize);

    prefs.SetInt("fuel", 5);
    EXPECT_TRUE(prefs.CommitFrame());
    EXPECT_GT(fs::file_size(wal), walSize);
}

// A burst of saves flushes the disk once; every save is still committed at once, and closing the store
// takes the rest into the file itself.
TEST_F(PrefsFileTest, SavesInABurstAreCommittedAtOnceAndInTheFileOnceClosed) {
    fs::path wal = file_;
    wal += "-wal";
    {
        Prefs writer(file_);
        for (int i = 0; i < 50; ++i) {
            writer.SetInt("counter", i);
            EXPECT_TRUE(writer.Save());
            // Opened while the writer is still alive, so the value must be visible to others after
            // each Save and not just after closing.
            EXPECT_EQ(Prefs(file_).GetInt("counter"), i);
        }
    }
    // SQLite moves the log into the database and removes it when the last connection closes. The
    // check accepts either a missing log or an empty one.
    EXPECT_FALSE(fs::exists(wal) && fs::file_size(wal) > 0) << "the log was not taken into the file";
    EXPECT_EQ(Prefs(file_).GetInt("counter"), 49);
}

TEST_F(PrefsFileTest, BrokenFileIsReportedKeptAsideAndTheStoreStartsEmpty) {
    std::string sound;
    {
        // Nothing is committed by hand: the destructor writes the 2000 entries and closes the
        // file, so ReadBytes below gets a complete database.
        Prefs prefs(file_);
        for (int i = 0; i < 2000; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    sound = ReadBytes(file_);
    // The file must reach well past byte 12288, or the range zeroed below would not lie inside it.
    ASSERT_GT(sound.size(), 16384u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string zeroedPage = sound;
    // Clears bytes 8192 to 12287 and leaves the header whole, so the file still looks like a
    // database from its first bytes.
    std::fill(zeroedPage.begin() + 8192, zeroedPage.begin() + 12288, '\0');
    // A database made by someone else, as its bytes.
    const auto made = [&](const char* sql) {
        const fs::path foreign = root_ / "foreign.sqlite";
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before reading, so the file holds all that the statements wrote.
        sqlite3_close(db);
        const std::string bytes = ReadBytes(foreign);
        fs::remove(foreign);
        return bytes;
    };
    std::string badHeader = sound;
    // The replacement is 16 bytes long, just like the text it overwrites, so everything behind it
    // keeps its place.
    badHeader.replace(0, 16, "not sqlite at al");
    // The last three are sound SQLite files that do not have the expected table, and they must be
    // set aside like damaged ones. The final case even holds a row named key0, which the HasKey
    // check below would find if its contents were loaded.
    const Case cases[] = {
        {"text instead of a database", "fuel=15\nnoAds=1\n"},
        {"header overwritten", badHeader},
        {"truncated", sound.substr(0, sound.size() / 2)},
        {"page zeroed", zeroedPage},
        {"another program's table", made("CREATE TABLE prefs(name, score)")},
        {"another program's tables",
         made("CREATE TABLE scores(name, score); INSERT INTO scores VALUES('a', 1)")},
        {"a prefs table without its key",
         made("CREATE TABLE prefs(key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES('key0', 2, 'x')")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case left, so that exactly one file is expected after this
        // one.
        for (const fs::path& old : AsideFiles())
            fs::remove(old);
        WriteBytes(file_, c.bytes);

        testing::internal::CaptureStderr();
        {
            Prefs prefs(file_);
            const std::string report = testing::internal::GetCapturedStderr();
            EXPECT_NE(report.find("cannot read " + file_.string()), std::string::npos) << report;
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_FALSE(prefs.HasKey("key0"));
            prefs.SetInt("fresh", 1);
        }
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a
        // failure.
        EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "the file kept aside differs from the broken one";
        // The new store at the old path is a real file: a value set after the damage was found
        // survives closing.
        EXPECT_EQ(Prefs(file_).GetInt("fresh"), 1);
    }
}

TEST_F(PrefsFileTest, RowsOfTheWrongTypeAreSkippedAndTheRestLoads) {
    {
        // The scope closes the store, which creates the table and writes the good row before the
        // rows below are added directly.
        Prefs prefs(file_);
        prefs.SetInt("good", 5);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // The values are key, kind and value. 9999999999 is a valid integer for SQLite but lies above
    // INT_MAX, 2147483647, so it must be skipped and not cut down to fit.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('textAsInt', 0, 'abc');"
                           "INSERT INTO prefs VALUES('tooBig', 0, 9999999999);"
                           "INSERT INTO prefs VALUES('unknownKind', 7, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    testing::internal::CaptureStderr();
    Prefs prefs(file_);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(prefs.GetInt("good"), 5);
    for (const char* key : {"textAsInt", "tooBig", "unknownKind"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_NE(report.find(key), std::string::npos) << report;
    }
    // A few bad rows are no reason to set the whole file aside; that is for files that cannot be
    // read as a store.
    EXPECT_TRUE(AsideFiles().empty());
}

// Runs `check` where the store file cannot be written: as the user nobody when the tests run as root, who
// may write anywhere. The check's result comes back as the child's exit status.
bool AsReader(const fs::path& folder, const std::function<bool()>& check) {
    if (getuid() != 0) return check();
    // The temporary folder is open only to its owner at first, so the child could not reach the
    // store after changing user.
    fs::permissions(folder, fs::perms::all);
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first, since the process has lost the right to do so once it is
        // no longer root. If either step fails, check does not run and the result is false.
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && check();
        // _exit skips the destructors and exit handlers copied from the parent. A failed EXPECT in
        // the child would not reach the parent's results, so check has to return its verdict as a
        // bool.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal counts as a failure, not just one with a non-zero status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PrefsFileTest, AReadOnlyStoreKeepsWhatItReadAndSavesNothing) {
    {
        Prefs prefs(file_);
        prefs.SetInt("UserAge", 30);
        prefs.SetString("lastActivity", "2026-06-10 12:00:00");
    }
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadBytes(file_);
    EXPECT_TRUE(AsReader(root_, [&] {
        testing::internal::CaptureStderr();
        Prefs prefs(file_);
        const std::string report = testing::internal::GetCapturedStderr();
        prefs.SetInt("fuel", 3);
        const bool saved = prefs.Save();
        // The count is 2 because the report is made while opening, before fuel is set. The first
        // line break being the last character means the report is one line. Save returns true
        // although nothing reaches the file, and the new value stays readable in memory.
        return report.find(file_.string() + " is read-only; this run uses the 2 preferences") !=
                   std::string::npos &&
               report.find('\n') == report.size() - 1 && !prefs.IsPersistent() &&
               prefs.GetInt("UserAge", -1) == 30 &&
               prefs.GetString("lastActivity") == "2026-06-10 12:00:00" && saved && prefs.GetInt("fuel") == 3;
    }));
    EXPECT_TRUE(ReadBytes(file_) == before);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsFileTest, UnusableLocationFallsBackToMemoryAndTouchesNothing) {
    WriteBytes(root_ / "plainfile", "x");
    fs::create_directories(root_ / "folder" / "inside");
    // Two ways a path can be unusable: its parent is an ordinary file, or a folder already stands
    // where the file should be.
    for (const fs::path& location : {root_ / "plainfile" / "prefs.sqlite", root_ / "folder"}) {
        SCOPED_TRACE(location.string());
        testing::internal::CaptureStderr();
        Prefs prefs(location);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("in memory only"), std::string::npos);
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("fuel", 3);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(prefs.GetInt("fuel"), 3);
    }
    // Falling back to memory must neither replace the file that is in the way nor empty the
    // folder.
    EXPECT_EQ(ReadBytes(root_ / "plainfile"), "x");
    EXPECT_TRUE(fs::is_directory(root_ / "folder" / "inside"));
}

}  // namespace
