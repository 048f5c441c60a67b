/*
 * Keeps reminders in a list sorted by due time and mirrors each change to an SQLite table, from
 * which the constructor reloads them. DeliverDue takes the current time from its caller, passes
 * what is due to the sink, then reschedules repeating reminders and deletes the others. Current
 * hands out one shared instance, which Install can replace.
 */
#include "platform/notify/Reminders.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/notify/DesktopNotifier.h"

namespace platform::notify {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS reminders(id INTEGER PRIMARY KEY NOT NULL, channel TEXT NOT NULL,"
    " due INTEGER NOT NULL, repeat INTEGER NOT NULL, status TEXT NOT NULL, title TEXT NOT NULL,"
    " body TEXT NOT NULL, sound INTEGER NOT NULL, vibrate INTEGER NOT NULL);";

std::unique_ptr<Reminders>& Slot() {
    static std::unique_ptr<Reminders> slot;
    return slot;
}

}  // namespace

Reminders::Reminders(const std::filesystem::path& file)
    : db_(std::make_unique<sqlite::Database>(file, kSchema)), sink_(DesktopNotifier::Show) {
    Load();
}

Reminders& Reminders::Current() {
    // Until something is installed, callers get a store on SQLite's in-memory database, which
    // works the same but is gone when it closes.
    if (!Slot()) Slot() = std::make_unique<Reminders>(":memory:");
    return *Slot();
}

void Reminders::Install(std::unique_ptr<Reminders> reminders) {
    // Destroys the previous instance, so references obtained earlier from Current are no longer
    // valid.
    Slot() = std::move(reminders);
}

void Reminders::Load() {
    list_.clear();
    db_->Query("SELECT id, channel, due, repeat, status, title, body, sound, vibrate FROM reminders", {},
               [this](const sqlite::Row& row) {
                   Reminder r;
                   r.id = static_cast<int>(row.Int(0));
                   r.channel = row.Text(1);
                   r.dueMillis = row.Int(2);
                   // A negative interval counts as no repeat. Schedule applies the same rule to
                   // new reminders.
                   r.repeatMillis = std::max<std::int64_t>(0, row.Int(3));
                   r.status = row.Text(4);
                   r.title = row.Text(5);
                   r.body = row.Text(6);
                   r.sound = row.Int(7) != 0;
                   r.vibrate = row.Int(8) != 0;
                   list_.push_back(std::move(r));
               });
    Sort();
}

void Reminders::Sort() {
    std::sort(list_.begin(), list_.end(), [](const Reminder& a, const Reminder& b) {
        // Ties on due time are broken by id, which makes the delivery order repeatable.
        return a.dueMillis != b.dueMillis ? a.dueMillis < b.dueMillis : a.id < b.id;
    });
}

void Reminders::Store(const Reminder& r) {
    db_->Run(
        "INSERT OR REPLACE INTO reminders(id, channel, due, repeat, status, title, body, sound, vibrate)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {std::int64_t{r.id}, r.channel, r.dueMillis, r.repeatMillis, r.status, r.title, r.body,
         std::int64_t{r.sound}, std::int64_t{r.vibrate}});
}

void Reminders::CreateChannel(const Channel& channel) {
    auto same = [&channel](const Channel& c) { return c.id == channel.id; };
    // Creating a channel with a known id replaces the old entry in place, so ids stay unique.
    if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
}

bool Reminders::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&id](const Channel& c) { return c.id == id; });
}

void Reminders::Schedule(const Reminder& reminder) {
    Reminder stored = reminder;
    stored.repeatMillis = std::max<std::int64_t>(0, stored.repeatMillis);
    // Scheduling an id again replaces the earlier reminder, matching the INSERT OR REPLACE on the
    // primary key in Store.
    std::erase_if(list_, [&stored](const Reminder& r) { return r.id == stored.id; });
    list_.push_back(stored);
    Sort();
    Store(stored);
}

void Reminders::Cancel(int id) {
    if (std::erase_if(list_, [id](const Reminder& r) { return r.id == id; }) == 0) return;
    db_->Run("DELETE FROM reminders WHERE id = ?", {std::int64_t{id}});
}

void Reminders::CancelAll() {
    list_.clear();
    db_->Run("DELETE FROM reminders");
}

int Reminders::DeliverDue(std::int64_t nowMillis) {
    // Relies on the list being sorted: if the first reminder is not due yet, none is. The database
    // is not touched in that case.
    if (list_.empty() || list_.front().dueMillis > nowMillis) return 0;
    int shown = 0;
    std::vector<Reminder> due;
    // Due reminders are moved to a separate list first, because the loop below appends repeating
    // ones to list_ again.
    std::erase_if(list_, [&](const Reminder& r) {
        if (r.dueMillis > nowMillis) return false;
        due.push_back(r);
        return true;
    });
    for (Reminder& r : due) {
        // A missing sink or one that returns false falls back to the log; the reminder still
        // counts as delivered and is not tried again.
        if (!sink_ || !sink_(r))
            engine::Log::Info("reminder " + std::to_string(r.id) + " [" + r.channel + "] " + r.title + ": " +
                              r.body);
        delivered_.push_back(r);
        ++shown;
        if (r.repeatMillis > 0) {
            // A game that was closed for days shows a repeating reminder once, then keeps its rhythm.
            const std::int64_t periods = (nowMillis - r.dueMillis) / r.repeatMillis + 1;
            r.dueMillis += periods * r.repeatMillis;
            list_.push_back(r);
            Store(r);
        } else {
            db_->Run("DELETE FROM reminders WHERE id = ?", {std::int64_t{r.id}});
        }
    }
    Sort();
    return shown;
}

}  // namespace platform::notify
