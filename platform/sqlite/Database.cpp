/*
 * Opens a SQLite connection with a fallback chain (the file, a fresh file, then memory) and runs
 * parameterised statements on it. Run and Query both go through Prepare, which compiles the SQL
 * and binds the values; Query then steps, hands over rows and finalizes. Without an open
 * connection Prepare gives null, so both report false.
 */
#include "platform/sqlite/Database.h"

#include <sqlite3.h>

#include <cstdio>

namespace platform::sqlite {

std::int64_t Row::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Row::Real(int column) const {
    return sqlite3_column_double(statement_, column);
}

// The text is fetched before its length because sqlite3_column_text may convert the value, and the
// byte count must describe the converted form. A NULL column reads as an empty string.
std::string Row::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

Database::Database(const std::filesystem::path& file, const std::string& schema) {
    const std::string location = file.string();
    if (location == ":memory:") {
        Open(location, schema);
        return;
    }
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (Open(location, schema)) {
        persistent_ = true;
        return;
    }
    // Not a database (or damaged): keep it for inspection and start empty.
    std::filesystem::path aside = file;
    aside += ".broken";
    std::filesystem::rename(file, aside, ignored);
    if (Open(location, schema)) {
        persistent_ = true;
        return;
    }
    std::fprintf(stderr, "warning: %s cannot be opened; records stay in memory for this run\n",
                 location.c_str());
    // persistent_ stays false here, which is how callers learn that nothing will outlive this run.
    Open(":memory:", schema);
}

Database::~Database() {
    if (db_) sqlite3_close(db_);
}

bool Database::Open(const std::string& location, const std::string& schema) {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (sqlite3_open(location.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 200);
    char* error = nullptr;
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; " + schema;
    // sqlite3_open reads the file lazily, so one that is not a database is normally noticed only
    // here, when the first statement touches it. The schema runs at each opening and must
    // therefore tolerate tables that already exist.
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

sqlite3_stmt* Database::Prepare(const std::string& sql, const std::vector<Value>& values) {
    if (!db_) return nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "warning: sqlite: %s\n", sqlite3_errmsg(db_));
        return nullptr;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bind slots count from 1, while Row's columns count from 0: values[0] fills ?1.
        const int slot = static_cast<int>(i) + 1;
        if (const auto* n = std::get_if<std::int64_t>(&values[i])) {
            sqlite3_bind_int64(statement, slot, *n);
        } else if (const auto* d = std::get_if<double>(&values[i])) {
            sqlite3_bind_double(statement, slot, *d);
        } else {
            const std::string& text = std::get<std::string>(values[i]);
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement does not depend on
            // how long `values` lives.
            sqlite3_bind_text(statement, slot, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    return statement;
}

bool Database::Run(const std::string& sql, const std::vector<Value>& values) {
    return Query(sql, values, [](const Row&) {});
}

bool Database::Query(const std::string& sql, const std::vector<Value>& values,
                     const std::function<void(const Row&)>& row) {
    sqlite3_stmt* statement = Prepare(sql, values);
    if (!statement) return false;
    int code = SQLITE_ROW;
    // One view serves all rows, as it reads whichever row the statement stands on; it is of use
    // only inside the callback.
    const Row view(statement);
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        row(view);
    // Rows delivered before a failure have already reached the callback, so false can follow a
    // partial result. The message is read before finalizing.
    if (code != SQLITE_DONE) std::fprintf(stderr, "warning: sqlite: %s\n", sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

}  // namespace platform::sqlite
