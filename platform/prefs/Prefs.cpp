#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Stored beside each value so a float that happens to be whole stays a float after a restart.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    // With WAL, NORMAL keeps every committed transaction through a crash of the process and never
    // corrupts; only a power loss can drop the last frames, and Save (at most once a second) and closing
    // the store close that gap with a checkpoint.
    "PRAGMA synchronous=NORMAL;";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> slot;
    return slot;
}

std::string Message(sqlite3* db, int code) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

fs::path AsideName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".broken-" + stamp;
    fs::path aside = base;
    std::error_code error;
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves the file and its log files aside together, so the broken store can still be examined as a whole.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& error) {
    std::error_code code;
    fs::rename(file, aside, code);
    if (code) {
        error = code.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path log = file;
        log += suffix;
        fs::path asideLog = aside;
        asideLog += suffix;
        if (fs::exists(log, code)) fs::rename(log, asideLog, code);
    }
    return true;
}

}  // namespace

Prefs::Prefs() {
    std::string error;
    if (Open(":memory:", error) != SQLITE_OK) {
        std::fprintf(stderr,
                     "prefs: cannot open an in-memory store (%s); changes are kept in the table only\n",
                     error.c_str());
        Close();
    }
}

Prefs::Prefs(const fs::path& file) : file_(file) {
    std::string error;
    const int code = Open(file.string(), error);
    if (code == SQLITE_OK) {
        persistent_ = true;
        return;
    }
    // A file that can be read but not written still holds the player's state: the run goes on with it, in
    // memory, instead of starting over as a new install.
    const bool readOnly = (code & 0xff) == SQLITE_READONLY;
    Close();
    if (readOnly && readComplete_) {
        std::fprintf(stderr,
                     "prefs: %s is read-only; this run uses the %zu preferences read from it and saves "
                     "nothing\n",
                     file.c_str(), entries_.size());
        if (Open(":memory:", error) != SQLITE_OK) Close();
        return;
    }
    entries_.clear();

    // Only a file whose contents are bad goes aside. One that cannot be opened right now (in use by another
    // copy of the game, read-only, a failing disk) is sound as far as anyone knows and stays where it is.
    const int primary = code & 0xff;
    const bool broken = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
    std::error_code ignored;
    if (broken && fs::exists(file, ignored)) {
        const fs::path aside = AsideName(file);
        std::string moveError;
        if (MoveAside(file, aside, moveError)) {
            std::fprintf(stderr,
                         "prefs: cannot read %s (%s); kept it as %s and started with empty preferences\n",
                         file.c_str(), error.c_str(), aside.c_str());
            if (Open(file.string(), error) == SQLITE_OK) {
                persistent_ = true;
                return;
            }
            Close();
            std::fprintf(stderr, "prefs: cannot create %s (%s); this run keeps preferences in memory only\n",
                         file.c_str(), error.c_str());
        } else {
            std::fprintf(stderr,
                         "prefs: cannot read %s (%s) nor move it aside (%s); this run keeps preferences in "
                         "memory only\n",
                         file.c_str(), error.c_str(), moveError.c_str());
        }
    } else {
        std::fprintf(
            stderr,
            "prefs: cannot open %s (%s); it is left as it is and this run keeps preferences in memory "
            "only\n",
            file.c_str(), error.c_str());
    }
    if (Open(":memory:", error) != SQLITE_OK) Close();
}

Prefs::~Prefs() {
    CommitFrame();
    Close();
}

Prefs& Prefs::Current() {
    std::unique_ptr<Prefs>& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<Prefs>();
    return *slot;
}

void Prefs::Install(std::unique_ptr<Prefs> store) {
    CurrentSlot() = store ? std::move(store) : std::make_unique<Prefs>();
}

int Prefs::Open(const std::string& location, std::string& error) {
    int code = sqlite3_open_v2(location.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        error = Message(db_, code);
        return code;
    }
    sqlite3_busy_timeout(db_, 1000);
    // Everything is read and checked before anything is written, so a file that turns out to be broken is
    // kept aside exactly as it was found.
    code = Check(error);
    if (code != SQLITE_OK) return code;
    // SQLite opens a file it may not write read-only without a word; every later commit would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "read-only";
        return SQLITE_READONLY;
    }
    if (!Execute(kSetup, error) || !Execute(kSchema, error)) return sqlite3_errcode(db_);

    code = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              &upsert_, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    }
    if (code != SQLITE_OK) error = Message(db_, code);
    return code;
}

int Prefs::Check(std::string& error) {
    sqlite3_stmt* statement = nullptr;
    const auto fail = [&](int code) {
        error = Message(db_, code);
        code = sqlite3_errcode(db_);
        sqlite3_finalize(statement);
        return code;
    };
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_ROW) return fail(code);
    const std::string verdict = ColumnText(statement, 0);
    sqlite3_finalize(statement);
    statement = nullptr;
    if (verdict != "ok") {
        error = "damaged: " + verdict;
        return SQLITE_CORRUPT;
    }

    // What the file holds besides SQLite's own tables: nothing (a new store), our table, or something else.
    code = sqlite3_prepare_v2(db_,
                              "SELECT name = 'prefs' AND type = 'table', "
                              "(SELECT pk FROM pragma_table_info('prefs') WHERE name = 'key') "
                              "FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'",
                              -1, &statement, nullptr);
    bool hasTable = false;
    bool keyed = false;
    bool foreign = false;
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            if (sqlite3_column_int(statement, 0) != 0) {
                hasTable = true;
                keyed = sqlite3_column_int(statement, 1) == 1;
            } else {
                foreign = true;
            }
        }
    }
    if (code != SQLITE_DONE) return fail(code);
    sqlite3_finalize(statement);
    statement = nullptr;
    // Ours alone: another program's file is not ours to add to, and a table whose keys are not unique would
    // pile up copies of every value instead of replacing them.
    if (foreign) {
        error = "holds tables of another program";
        return SQLITE_ERROR;
    }
    if (hasTable && !keyed) {
        error = "damaged: the prefs table has no primary key";
        return SQLITE_CORRUPT;
    }
    if (!hasTable) {
        readComplete_ = true;
        return SQLITE_OK;
    }

    // A table of another shape fails here with SQLITE_ERROR.
    code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW)
            LoadRow(statement);
    }
    if (code != SQLITE_DONE) return fail(code);
    sqlite3_finalize(statement);
    readComplete_ = true;
    return SQLITE_OK;
}

void Prefs::LoadRow(sqlite3_stmt* row) {
    const bool textKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    const std::string key = ColumnText(row, 0);
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (textKey && kind == kIntKind && type == SQLITE_INTEGER) {
        const sqlite3_int64 whole = sqlite3_column_int64(row, 2);
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) {
            entries_[key].value = static_cast<int>(whole);
            return;
        }
    } else if (textKey && kind == kFloatKind && type == SQLITE_FLOAT) {
        entries_[key].value = static_cast<float>(sqlite3_column_double(row, 2));
        return;
    } else if (textKey && kind == kFloatKind && type == SQLITE_NULL) {
        // SQLite stores NaN as NULL.
        entries_[key].value = std::numeric_limits<float>::quiet_NaN();
        return;
    } else if (textKey && kind == kStringKind && type == SQLITE_TEXT) {
        entries_[key].value = ColumnText(row, 2);
        return;
    }
    // Left in the file untouched: only something other than this game writes such rows.
    std::fprintf(stderr, "prefs: %s: key \"%s\" holds no value of its type; it is ignored\n",
                 file_.empty() ? ":memory:" : file_.c_str(), key.c_str());
}

void Prefs::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = nullptr;
    remove_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Prefs::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
}

const Prefs::Value* Prefs::Find(const std::string& key) const {
    const auto found = entries_.find(key);
    return found != entries_.end() ? &found->second.value : nullptr;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    const Value* value = Find(key);
    const int* whole = value != nullptr ? std::get_if<int>(value) : nullptr;
    return whole != nullptr ? *whole : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const Value* value = Find(key);
    const float* real = value != nullptr ? std::get_if<float>(value) : nullptr;
    // A NaN or infinity (SQLite keeps NaN as NULL) would spread through every sum it enters.
    return real != nullptr && std::isfinite(*real) ? *real : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : defaultValue;
}

bool Prefs::HasKey(const std::string& key) const {
    const Value* value = Find(key);
    return value != nullptr && !std::holds_alternative<std::monostate>(*value);
}

void Prefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void Prefs::DeleteKey(const std::string& key) {
    Set(key, std::monostate{});
}

void Prefs::Set(const std::string& key, Value value) {
    const auto [found, added] = entries_.try_emplace(key);
    Slot& slot = *found;
    Entry& entry = slot.second;
    // Games write the same values every frame; only real changes cost a commit. A new key is always
    // written, also a deletion, which then clears whatever row the file may hold.
    if (!added && entry.value == value) return;
    entry.value = std::move(value);
    if (!entry.dirty) {
        entry.dirty = true;
        dirty_.push_back(&slot);
    }
}

void Prefs::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool Prefs::CommitFrame() {
    if (!clearAll_ && dirty_.empty()) return true;
    if (db_ != nullptr) {
        std::string error;
        if (!WritePending(error)) {
            std::string ignored;
            Execute("ROLLBACK", ignored);
            // Said once per run of failures; the retry each frame would otherwise flood stderr.
            if (!failureReported_) {
                std::fprintf(stderr, "prefs: cannot save to %s: %s; the changes are kept and retried\n",
                             file_.empty() ? ":memory:" : file_.c_str(), error.c_str());
                failureReported_ = true;
            }
            return false;
        }
    }
    ForgetPending();
    failureReported_ = false;
    return true;
}

bool Prefs::WritePending(std::string& error) {
    if (!Execute("BEGIN IMMEDIATE", error)) return false;
    if (clearAll_ && !Execute("DELETE FROM prefs", error)) return false;
    // In key order the writes walk the table's tree once instead of hopping about it: several times faster
    // for a large frame.
    std::sort(dirty_.begin(), dirty_.end(), [](const Slot* a, const Slot* b) { return a->first < b->first; });
    for (const Slot* slot : dirty_) {
        const std::string& key = slot->first;
        const Value& value = slot->second.value;
        sqlite3_stmt* statement = std::holds_alternative<std::monostate>(value) ? remove_ : upsert_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* whole = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 2, kIntKind);
            sqlite3_bind_int(statement, 3, *whole);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_int(statement, 2, kFloatKind);
            sqlite3_bind_double(statement, 3, *real);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_int(statement, 2, kStringKind);
            sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        }
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (code != SQLITE_DONE) {
            error = Message(db_, code);
            return false;
        }
    }
    return Execute("COMMIT", error);
}

void Prefs::ForgetPending() {
    for (Slot* slot : dirty_) {
        slot->second.dirty = false;
        if (std::holds_alternative<std::monostate>(slot->second.value))
            entries_.erase(entries_.find(slot->first));
    }
    dirty_.clear();
    clearAll_ = false;
}

bool Prefs::Save() {
    if (!CommitFrame()) return false;
    if (!persistent_ || db_ == nullptr) return true;
    // The commit already survives a crash of the program; the checkpoint waits on the disk (milliseconds
    // each), so it is made at most once a second. Closing the store checkpoints whatever is left.
    const auto now = std::chrono::steady_clock::now();
    if (flushedAt_ && now - *flushedAt_ < std::chrono::seconds(1)) return true;
    flushedAt_ = now;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        std::fprintf(stderr, "prefs: cannot flush %s to disk: %s\n", file_.c_str(),
                     Message(db_, code).c_str());
        return false;
    }
    return true;
}

}  // namespace platform
