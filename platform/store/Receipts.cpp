/*
 * Keeps one record per product in two places: the vector records_, which answers the queries, and
 * an SQLite table, which is read once at construction and only written after that. AddPending and
 * Complete change the vector first, then mirror the change through Execute. With no database open,
 * the vector alone carries the run.
 */
#include "platform/store/Receipts.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace platform::store {

namespace {

// The primary key allows one row per product, which AddPending's INSERT OR REPLACE relies on.
// SQLite opens files lazily, so running this is also what exposes a file that is not a database.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS receipts(product TEXT PRIMARY KEY NOT NULL, txn TEXT NOT NULL, "
    "pending INTEGER NOT NULL) WITHOUT ROWID;";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // SQL NULL becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

Receipts::Receipts() {
    std::string error;
    if (!Open(":memory:", error)) std::fprintf(stderr, "store: no in-memory receipts (%s)\n", error.c_str());
}

Receipts::Receipts(const std::filesystem::path& file) : file_(file) {
    std::string error;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (Open(file.string(), error)) {
        persistent_ = true;
        Load();
        return;
    }
    std::fprintf(
        stderr,
        "store: cannot use %s (%s); this run keeps its receipts in memory and leaves the file alone\n",
        file.c_str(), error.c_str());
    // persistent_ stays false here, and if this fails too, db_ is null and Execute does nothing.
    if (!Open(":memory:", error)) std::fprintf(stderr, "store: no in-memory receipts (%s)\n", error.c_str());
}

Receipts::~Receipts() {
    if (db_ != nullptr) sqlite3_close(db_);
}

bool Receipts::Open(const std::string& location, std::string& error) {
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
    int code = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    // The message belongs to the handle, so it is copied before the close. SQLite usually hands
    // back a handle even when opening fails, and that handle must be closed as well.
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

void Receipts::Load() {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT product, txn, pending FROM receipts", -1, &query, nullptr) !=
        SQLITE_OK)
        return;
    while (sqlite3_step(query) == SQLITE_ROW)
        records_.push_back({ColumnText(query, 0), ColumnText(query, 1), sqlite3_column_int(query, 2) != 0});
    sqlite3_finalize(query);
}

void Receipts::Execute(const std::string& sql, const std::vector<std::string>& values) {
    if (db_ == nullptr) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "store: %s\n", sqlite3_errmsg(db_));
        return;
    }
    // SQLite numbers parameters from 1, so values[0] fills ?1. SQLITE_TRANSIENT makes it take its
    // own copy of the text.
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE) std::fprintf(stderr, "store: %s\n", sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
}

void Receipts::AddPending(const std::string& productId, const std::string& transactionId) {
    // Dropping the older record first keeps one per product, as in the table: after T1 and then T2
    // for the same id, only T2 remains.
    std::erase_if(records_, [&](const Record& r) { return r.productId == productId; });
    records_.push_back({productId, transactionId, true});
    Execute("INSERT OR REPLACE INTO receipts(product, txn, pending) VALUES(?1, ?2, 1)",
            {productId, transactionId});
}

void Receipts::Complete(const std::string& productId, bool keep) {
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const Record& r) { return r.productId == productId; });
    // An unknown product is ignored, so confirming a consumable a second time changes nothing.
    if (it == records_.end()) return;
    if (keep) {
        it->pending = false;
        Execute("UPDATE receipts SET pending = 0 WHERE product = ?1", {productId});
    } else {
        records_.erase(it);
        Execute("DELETE FROM receipts WHERE product = ?1", {productId});
    }
}

// A paid but unconfirmed record does not count as owned; it shows up in Pending instead.
bool Receipts::Owns(const std::string& productId) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const Record& r) { return r.productId == productId && !r.pending; });
}

std::vector<Receipts::Record> Receipts::Pending() const {
    std::vector<Record> pending;
    for (const Record& r : records_)
        if (r.pending) pending.push_back(r);
    return pending;
}

}  // namespace platform::store
