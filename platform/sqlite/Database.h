#pragma once
// A small SQLite connection for the platform stand-ins that keep their own records (game services,
// reminders): open or create a file (or memory), run statements with bound text and integer values, read
// rows. A file that is not a database is moved aside and started afresh, so a damaged record never stops the
// game. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

using Value = std::variant<std::int64_t, double, std::string>;

class Row {
public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

private:
    sqlite3_stmt* statement_;
};

class Database {
public:
    // ":memory:" for an in-memory database. `schema` runs once after opening (CREATE TABLE IF NOT EXISTS
    // ...).
    Database(const std::filesystem::path& file, const std::string& schema);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // False (reported on stderr) when the statement failed.
    bool Run(const std::string& sql, const std::vector<Value>& values = {});
    // Calls `row` for every result row; false when the statement failed.
    bool Query(const std::string& sql, const std::vector<Value>& values,
               const std::function<void(const Row&)>& row);
    // True when the file backs the data (false in memory, or after a file could not be opened).
    bool IsPersistent() const { return persistent_; }

private:
    bool Open(const std::string& location, const std::string& schema);
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Value>& values);

    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace platform::sqlite
