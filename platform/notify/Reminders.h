#pragma once
// The phone's local-notification service on a desktop: channels and scheduled reminders kept in SQLite (so
// they survive a restart), shown through the desktop's notification service when due while the game runs.
// A reminder is known by its id: scheduling an id again replaces it. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sqlite/Database.h"

namespace platform::notify {

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    // 0 none .. 4 high, as the phone counts it.
    int importance = 3;
    bool sound = false;
    std::string customSound;
    bool vibrate = false;
};

struct Reminder {
    int id = 0;
    std::string channel;
    // When to show it, in milliseconds since 1970-01-01 UTC.
    std::int64_t dueMillis = 0;
    // 0: once.
    std::int64_t repeatMillis = 0;
    std::string status;
    std::string title;
    std::string body;
    bool sound = false;
    bool vibrate = false;
};

class Reminders {
public:
    // Shows one reminder; false when no notification service answered.
    using Sink = std::function<bool(const Reminder&)>;

    // ":memory:" keeps the list in memory only.
    explicit Reminders(const std::filesystem::path& file);

    // The list the game schedules into; an in-memory one until the app installs its own.
    static Reminders& Current();
    static void Install(std::unique_ptr<Reminders> reminders);

    void CreateChannel(const Channel& channel);
    bool HasChannel(const std::string& id) const;
    void Schedule(const Reminder& reminder);
    void Cancel(int id);
    void CancelAll();
    // Ordered by due time, then id.
    const std::vector<Reminder>& List() const { return list_; }

    // Shows every reminder due at `nowMillis` through the sink (a log line when it does not answer), drops
    // the one-off ones and moves repeating ones past now. Gives how many were shown.
    int DeliverDue(std::int64_t nowMillis);
    // The default sink is the desktop's notification service; tests and headless runs set their own.
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Reminders shown so far in this run, in order (what the player saw or the log said).
    const std::vector<Reminder>& Delivered() const { return delivered_; }

private:
    void Load();
    void Sort();
    void Store(const Reminder& reminder);

    std::unique_ptr<sqlite::Database> db_;
    std::vector<Channel> channels_;
    std::vector<Reminder> list_;
    std::vector<Reminder> delivered_;
    Sink sink_;
};

}  // namespace platform::notify
