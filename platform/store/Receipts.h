#pragma once
// The store's own record of what the player bought, kept in its own SQLite database in the data folder
// (apart from the game's preferences, as a phone's store keeps purchases in the player's account). A
// transaction is "pending" from the payment until the game reports it granted; then a consumable's record is
// dropped and a non-consumable's stays as the receipt that a restore finds. Every change is written at once.
//
// A file that cannot be opened or read is reported on stderr and left untouched; the run keeps its receipts
// in memory, so a broken database never costs the player a purchase on disk.
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace platform::store {

class Receipts {
public:
    struct Record {
        std::string productId;
        std::string transactionId;
        bool pending = true;
    };

    // In memory: nothing outlives the object.
    Receipts();
    explicit Receipts(const std::filesystem::path& file);
    ~Receipts();
    Receipts(const Receipts&) = delete;
    Receipts& operator=(const Receipts&) = delete;

    // A paid transaction the game has not yet granted (replaces an older record of the product).
    void AddPending(const std::string& productId, const std::string& transactionId);
    // The game has granted it: kept as an owned receipt, or dropped.
    void Complete(const std::string& productId, bool keep);

    bool Owns(const std::string& productId) const;
    std::vector<Record> Pending() const;
    bool IsPersistent() const { return persistent_; }

private:
    bool Open(const std::string& location, std::string& error);
    void Load();
    void Execute(const std::string& sql, const std::vector<std::string>& values);

    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    std::filesystem::path file_;
    std::vector<Record> records_;
};

}  // namespace platform::store
