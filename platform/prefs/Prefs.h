#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The phone's stored preferences: ints, floats and strings by key, read from an in-memory table and backed
// by SQLite in WAL mode. The frame loop calls CommitFrame at the end of every frame, which writes that
// frame's changes in one transaction, so a crash loses at most the frame in progress and never leaves a
// half-written frame. Save (pause, quit, an explicit save) commits at once and also makes the file durable
// against power loss; that flush to the disk is made at most once a second (closing the store makes the
// last one), so a burst of saves, or a headless run many times faster than real time, does not wait on it.
//
// Types: a key holds one value of one type. Reading it as another type returns the caller's default (and
// HasKey is still true); writing it as another type replaces the value and its type.
// A file whose contents are broken (not a database, damaged, another program's tables, a prefs table without
// its key) is reported on stderr, renamed aside as "<file>.broken-<date>" and the store starts empty. One
// that can only be read runs on what it holds and saves nothing; one that cannot be opened for now (in use,
// a failing disk) is reported and left alone. Both keep this run's changes in memory. A float that is not a
// finite number reads as the caller's default. Main thread only.
class Prefs {
public:
    // In memory: behaves the same, nothing outlives the object.
    Prefs();
    explicit Prefs(const std::filesystem::path& file);
    // Commits what is still pending.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The store the whole game reads through static calls; an in-memory one until the app installs its own.
    static Prefs& Current();
    // Makes `store` current (the previous one commits and closes); nullptr installs a fresh in-memory store.
    static void Install(std::unique_ptr<Prefs> store);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits the changes since the last commit in one transaction; nothing to do when nothing changed.
    // False when the write failed: the changes stay pending and the next commit tries again.
    bool CommitFrame();
    // CommitFrame, then flushes the write-ahead log to disk.
    bool Save();

    // False for an in-memory store, also one that took over after the file could not be opened.
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& File() const { return file_; }

private:
    // monostate: deleted, with the deletion not yet committed.
    using Value = std::variant<std::monostate, int, float, std::string>;
    struct Entry {
        Value value;
        bool dirty = false;
    };
    using Slot = std::pair<const std::string, Entry>;

    int Open(const std::string& location, std::string& error);
    int Check(std::string& error);
    void LoadRow(sqlite3_stmt* row);
    void Close();
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);
    bool WritePending(std::string& error);
    void ForgetPending();
    bool Execute(const char* sql, std::string& error);

    std::filesystem::path file_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;

    std::unordered_map<std::string, Entry> entries_;
    // The entries changed since the last commit (map nodes stay put when the map grows).
    std::vector<Slot*> dirty_;
    bool clearAll_ = false;
    bool failureReported_ = false;
    // When Save last flushed the file to the disk; none yet.
    std::optional<std::chrono::steady_clock::time_point> flushedAt_;
    // Every row of the file has been read (so a store that turns out read-only still has them all).
    bool readComplete_ = false;
};

}  // namespace platform
