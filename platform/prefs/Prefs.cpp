#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <limits>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Stored beside each value so a float that happens to be whole stays a float after a restart.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

constexpr const char* kSetup =
    "PRAGMA busy_timeout=1000;"
    "PRAGMA journal_mode=WAL;"
    // With WAL, NORMAL keeps every committed transaction through a crash of the process and never
    // corrupts; only a power loss can drop the last frames, and Save closes that gap with a checkpoint.
    "PRAGMA synchronous=NORMAL;";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> slot;
    return slot;
}

std::string Message(sqlite3* db, int code) { return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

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
    for (int n = 2; fs::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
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
        std::fprintf(stderr, "prefs: cannot open an in-memory store (%s); changes are kept in the table only\n",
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
    Close();
    values_.clear();

    std::error_code exists;
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
        // Another running copy of the game holds it: the file is sound and must not be moved aside.
        std::fprintf(stderr, "prefs: %s is in use (%s); this run keeps preferences in memory only\n",
                     file.c_str(), error.c_str());
    } else if (fs::exists(file, exists)) {
        const fs::path aside = AsideName(file);
        std::string moveError;
        if (MoveAside(file, aside, moveError)) {
            std::fprintf(stderr, "prefs: cannot read %s (%s); kept it as %s and started with empty preferences\n",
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
        std::fprintf(stderr, "prefs: cannot create %s (%s); this run keeps preferences in memory only\n",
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
    int code = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = Message(db_, code);
        return code;
    }
    if (!Execute(kSetup, error)) return sqlite3_errcode(db_);

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string result = verdict != nullptr ? verdict : "";
        sqlite3_finalize(check);
        if (result != "ok") {
            error = "damaged: " + result;
            return SQLITE_CORRUPT;
        }
    } else {
        error = Message(db_, code);
        code = sqlite3_errcode(db_);
        sqlite3_finalize(check);
        return code;
    }
    if (!Execute(kSchema, error)) return sqlite3_errcode(db_);

    sqlite3_stmt* load = nullptr;
    code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &load, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(load)) == SQLITE_ROW) LoadRow(load, location);
    }
    if (code != SQLITE_DONE) {
        error = Message(db_, code);
        code = sqlite3_errcode(db_);
        sqlite3_finalize(load);
        return code;
    }
    sqlite3_finalize(load);

    code = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              &upsert_, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    }
    if (code != SQLITE_OK) error = Message(db_, code);
    return code;
}

void Prefs::LoadRow(sqlite3_stmt* row, const std::string& location) {
    const bool textKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    const std::string key = ColumnText(row, 0);
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (textKey && kind == kIntKind && type == SQLITE_INTEGER) {
        const sqlite3_int64 whole = sqlite3_column_int64(row, 2);
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) {
            values_[key] = static_cast<int>(whole);
            return;
        }
    } else if (textKey && kind == kFloatKind && type == SQLITE_FLOAT) {
        values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
        return;
    } else if (textKey && kind == kFloatKind && type == SQLITE_NULL) {
        // SQLite stores NaN as NULL.
        values_[key] = std::numeric_limits<float>::quiet_NaN();
        return;
    } else if (textKey && kind == kStringKind && type == SQLITE_TEXT) {
        values_[key] = ColumnText(row, 2);
        return;
    }
    // Left in the file untouched: only something other than this game writes such rows.
    std::fprintf(stderr, "prefs: %s: key \"%s\" holds no value of its type; it is ignored\n", location.c_str(),
                 key.c_str());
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

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

bool Prefs::HasKey(const std::string& key) const { return values_.contains(key); }

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }

void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }

void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Prefs::Set(const std::string& key, Value value) {
    const auto [slot, added] = values_.try_emplace(key, value);
    if (!added) {
        // Games write the same values every frame; only real changes cost a commit.
        if (slot->second == value) return;
        slot->second = std::move(value);
    }
    dirty_.insert(key);
}

void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void Prefs::DeleteAll() {
    values_.clear();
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
    dirty_.clear();
    clearAll_ = false;
    failureReported_ = false;
    return true;
}

bool Prefs::WritePending(std::string& error) {
    if (!Execute("BEGIN IMMEDIATE", error)) return false;
    if (clearAll_ && !Execute("DELETE FROM prefs", error)) return false;
    for (const std::string& key : dirty_) {
        const auto found = values_.find(key);
        sqlite3_stmt* statement = found == values_.end() ? remove_ : upsert_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& value = found->second;
            if (const int* whole = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 2, kIntKind);
                sqlite3_bind_int(statement, 3, *whole);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_int(statement, 2, kFloatKind);
                sqlite3_bind_double(statement, 3, *real);
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(statement, 2, kStringKind);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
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

bool Prefs::Save() {
    if (!CommitFrame()) return false;
    if (!persistent_ || db_ == nullptr) return true;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        std::fprintf(stderr, "prefs: cannot flush %s to disk: %s\n", file_.c_str(), Message(db_, code).c_str());
        return false;
    }
    return true;
}

}  // namespace platform
