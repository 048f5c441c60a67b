/*
 * Answers the game's sign-in, board, profile and achievement requests from an SQLite database,
 * always on a later frame. Each request method wraps its database work in a success closure, adds
 * a failure closure and hands both to Answer, which picks one by the current mode and queues it
 * through After; Tick runs what has come due. The work therefore happens at delivery, and sees the
 * sign-in state and the week of that moment, not of the call. Names and the list of unlocked
 * achievements skip the queue and are read or written at once.
 */
#include "platform/gameservices/Service.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/core/WallClock.h"
#include "platform/gameservices/PacificTime.h"

namespace platform::gameservices {

namespace {

// The keys carry rules the statements below rely on: one score row per board, week and player,
// which ReportScore's ON CONFLICT updates, and one row per player and achievement, which INSERT OR
// IGNORE leaves alone. IF NOT EXISTS lets the schema meet a file that already has its tables.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS local(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, week INTEGER NOT NULL, player TEXT NOT NULL,"
    " value INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(board, week, player));"
    "CREATE TABLE IF NOT EXISTS achievements(player TEXT NOT NULL, achievement TEXT NOT NULL,"
    " at INTEGER NOT NULL, PRIMARY KEY(player, achievement));";

// The one owner behind Current and Install; a function-local static, so it exists whenever either
// is first called.
std::unique_ptr<Service>& Slot() {
    static std::unique_ptr<Service> slot;
    return slot;
}

// Falls through from a non-empty USER variable to the password entry of the user id, then to a
// fixed name, so the result is never a null pointer turned into a string.
std::string AccountName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    return "Player";
}

// Sixteen random hex digits give 64 random bits after the prefix, so ids made on different
// machines need no check against each other.
std::string NewPlayerId() {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "kd";
    for (int i = 0; i < 16; ++i)
        id += "0123456789abcdef"[digit(random)];
    return id;
}

// Whole seconds, so two events can share a time; the queries that sort by it need a further key to
// break the tie.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch())
        .count();
}

}  // namespace

// Matches exactly, case included; anything else, an empty text too, gives no mode.
std::optional<Mode> ParseMode(std::string_view text) {
    if (text == "online") return Mode::Online;
    if (text == "slow") return Mode::Slow;
    if (text == "offline") return Mode::Offline;
    if (text == "fail") return Mode::Fail;
    return std::nullopt;
}

std::string_view ModeName(Mode mode) {
    switch (mode) {
        case Mode::Online:
            return "online";
        case Mode::Slow:
            return "slow";
        case Mode::Offline:
            return "offline";
        case Mode::Fail:
            return "fail";
    }
    return "online";
}

// The id stored in `local` decides whether this is a first run. If there is one, `accountName` is
// ignored and the player keeps the stored name; otherwise a new id and a cleaned name are written.
// Cleaning can leave nothing, hence the second fallback to "Player".
Service::Service(const std::filesystem::path& file, std::string accountName)
    : db_(std::make_unique<sqlite::Database>(file, kSchema)) {
    db_->Query("SELECT value FROM local WHERE key = 'player'", {},
               [this](const sqlite::Row& row) { userId_ = row.Text(0); });
    if (userId_.empty()) {
        userId_ = NewPlayerId();
        std::string name = PlainName(accountName.empty() ? AccountName() : accountName, kMaxNameBytes);
        if (name.empty()) name = "Player";
        db_->Run("INSERT OR REPLACE INTO local(key, value) VALUES('player', ?)", {userId_});
        db_->Run("INSERT OR REPLACE INTO players(id, name) VALUES(?, ?)", {userId_, name});
    }
}

// The reference lasts until the next Install, which destroys the service it replaces. Installing
// null makes the next call here create a fresh in-memory one.
Service& Service::Current() {
    if (!Slot()) Slot() = std::make_unique<Service>(":memory:");
    return *Slot();
}

void Service::Install(std::unique_ptr<Service> service) {
    Slot() = std::move(service);
}

// Walks the name one UTF-8 sequence at a time. The lead byte gives the length: 0xC3 shifted right
// by 5 is 6, so two bytes. The walk stops at the first character that would not fit, even if a
// shorter one follows: "abcé" with a limit of 4 gives "abc", as the last letter would bring it to
// 5.
std::string Service::PlainName(std::string_view name, std::size_t maxBytes) {
    std::string plain;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 0;
        // The length test comes first, so a sequence cut short by the end of the name is refused
        // before its missing bytes are read.
        bool valid = length != 0 && i + length <= name.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(name[i + k]) & 0xc0) == 0x80;
        if (!valid) {
            // Skips just one byte, so a good character after a broken lead survives: 0xC3 followed
            // by 'A' keeps the 'A'.
            ++i;
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7f);
        if (!control) {
            if (plain.size() + length > maxBytes) break;
            plain.append(name.substr(i, length));
        }
        i += length;
    }
    return plain;
}

// Frames count from the current tick, so a call made from inside a running answer is due on a
// later Tick, not in the same one.
void Service::After(int frames, std::function<void()> answer) {
    pending_.push_back({tick_ + static_cast<std::uint64_t>(frames), std::move(answer)});
}

// The mode is read when the request is made; changing it later does not alter answers already
// queued. Offline drops both closures, so the caller's callback is never run.
void Service::Answer(std::function<void()> success, std::function<void()> failure) {
    switch (mode_) {
        case Mode::Online:
            After(1, std::move(success));
            break;
        case Mode::Slow:
            After(kSlowFrames, std::move(success));
            break;
        case Mode::Offline:
            break;
        case Mode::Fail:
            After(1, std::move(failure));
            break;
    }
}

void Service::Tick() {
    ++tick_;
    std::vector<Pending> due;
    // Due answers go to the back and keep the order they were queued in. One queued at tick 10 for
    // 1 frame has dueTick 11 and runs when tick_ becomes 11. They leave pending_ before any runs,
    // because an answer may call After and grow that vector.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.dueTick > tick_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due)
        p.answer();
}

// The signed-in flag changes when the answer runs, not here, so requests delivered before it still
// count as signed out. A failed attempt leaves an earlier sign-in as it was.
void Service::Authenticate(std::function<void(bool)> done) {
    auto succeed = [this, done] {
        authenticated_ = true;
        if (done) done(true);
    };
    auto fail = [done] {
        if (done) done(false);
    };
    // An unreachable service still tells the player that signing in failed.
    if (mode_ == Mode::Offline) {
        // Goes around Answer, which would queue nothing in this mode.
        After(1, fail);
        return;
    }
    Answer(succeed, fail);
}

std::string Service::UserName() const {
    std::string name;
    db_->Query("SELECT name FROM players WHERE id = ?", {userId_},
               [&name](const sqlite::Row& row) { name = row.Text(0); });
    return name;
}

bool Service::SetUserName(std::string_view name) {
    const std::string plain = PlainName(name, kMaxNameBytes);
    if (plain.empty()) return false;
    return db_->Run("UPDATE players SET name = ? WHERE id = ?", {plain, userId_});
}

// WeekStart falls on a local midnight, so the division by 86400 is exact: Sunday 1970-01-04 gives
// 259200 / 86400 = 3. Successive weeks are 7 apart.
std::int64_t Service::CurrentWeek() {
    const auto utc = std::chrono::floor<std::chrono::seconds>(engine::WallClock::Now());
    return PacificTime::WeekStart(utc).time_since_epoch().count() / 86400;
}

// The rank is one more than the number of rows ahead: a higher value, then an earlier time, then a
// smaller player id. With 500, 300 and a later 300, the last has two rows ahead and ranks 3. This
// order must stay the same as BuildPage's ORDER BY, or a player's own rank would disagree with the
// list.
std::optional<Score> Service::OwnScore(const std::string& boardId, std::int64_t week) {
    std::optional<Score> own;
    db_->Query(
        "SELECT s.value, (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.week = s.week AND"
        " (o.value > s.value OR (o.value = s.value AND (o.at < s.at OR (o.at = s.at AND o.player < "
        "s.player)))))"
        " FROM scores s WHERE s.board = ? AND s.week = ? AND s.player = ?",
        {boardId, week, userId_}, [&](const sqlite::Row& row) {
            own = Score{userId_, static_cast<int>(row.Int(1)) + 1, row.Int(0)};
        });
    return own;
}

ScorePage Service::BuildPage(const std::string& boardId, StartFrom start, int rowCount) {
    ScorePage page;
    page.valid = true;
    page.boardId = boardId;
    const std::int64_t week = CurrentWeek();
    page.localUserScore = OwnScore(boardId, week);
    std::int64_t offset = 0;
    if (start == StartFrom::PlayerCentered && page.localUserScore) {
        std::int64_t total = 0;
        db_->Query("SELECT COUNT(*) FROM scores WHERE board = ? AND week = ?", {boardId, week},
                   [&total](const sqlite::Row& row) { total = row.Int(0); });
        // Puts the player in the middle, then pulls the window back so it does not run past the
        // last row. Rank 12 of 13 with 5 rows: 12 - 1 - 2 = 9, limited to 13 - 5 = 8, so ranks 9
        // to 13 are shown. A board shorter than the page starts at 0, as does a player without a
        // score.
        offset = std::max<std::int64_t>(0, page.localUserScore->rank - 1 - rowCount / 2);
        offset = std::max<std::int64_t>(0, std::min<std::int64_t>(offset, total - rowCount));
    }
    int rank = static_cast<int>(offset);
    db_->Query(
        "SELECT player, value FROM scores WHERE board = ? AND week = ?"
        " ORDER BY value DESC, at ASC, player ASC LIMIT ? OFFSET ?",
        {boardId, week, std::int64_t{rowCount}, offset}, [&](const sqlite::Row& row) {
            page.scores.push_back(Score{row.Text(0), ++rank, row.Int(1)});
        });
    return page;
}

void Service::LoadScores(const std::string& boardId, StartFrom start, int rowCount,
                         std::function<void(const ScorePage&)> done) {
    auto succeed = [this, boardId, start, rowCount, done] {
        ScorePage page;
        page.boardId = boardId;
        // Otherwise the page stays invalid and carries just the board id. The row count must be
        // positive because SQLite takes a negative LIMIT as no limit.
        if (authenticated_ && rowCount > 0) page = BuildPage(boardId, start, rowCount);
        if (done) done(page);
    };
    auto fail = [boardId, done] {
        ScorePage page;
        page.boardId = boardId;
        if (done) done(page);
    };
    Answer(succeed, fail);
}

void Service::LoadUsers(std::vector<std::string> ids,
                        std::function<void(const std::vector<ProfilePtr>&)> done) {
    // One query per id keeps the order asked, and an id given twice yields two separate profiles.
    // Being signed in is not required.
    auto succeed = [this, ids, done] {
        std::vector<ProfilePtr> profiles;
        for (const std::string& id : ids) {
            db_->Query("SELECT id, name FROM players WHERE id = ?", {id},
                       [&profiles](const sqlite::Row& row) {
                           auto profile = std::make_shared<Profile>();
                           profile->id = row.Text(0);
                           profile->userName = row.Text(1);
                           profiles.push_back(std::move(profile));
                       });
        }
        // Pictures follow a little later, as a real service streams them.
        for (const ProfilePtr& profile : profiles) {
            // Weak, so the queue does not keep a profile alive: if the caller has let go of it, no
            // picture is drawn. After is used directly, so a picture still comes if the mode
            // changes meanwhile.
            std::weak_ptr<Profile> weak = profile;
            After(kAvatarFrames, [weak] {
                if (auto p = weak.lock()) p->image = std::make_shared<const Image>(Avatar::Generate(p->id));
            });
        }
        if (done) done(profiles);
    };
    auto fail = [done] {
        if (done) done({});
    };
    Answer(succeed, fail);
}

void Service::ReportScore(std::int64_t value, const std::string& boardId, std::function<void(bool)> done) {
    auto succeed = [this, value, boardId, done] {
        bool stored = false;
        if (authenticated_) {
            // The WHERE leaves the row alone unless the new value is higher. Repeating a 300 keeps
            // the old time, and with it the player's place among equal scores.
            stored = db_->Run(
                "INSERT INTO scores(board, week, player, value, at) VALUES(?, ?, ?, ?, ?)"
                " ON CONFLICT(board, week, player) DO UPDATE SET value = excluded.value, at = excluded.at"
                " WHERE excluded.value > scores.value",
                {boardId, CurrentWeek(), userId_, value, NowSeconds()});
        }
        if (done) done(stored);
    };
    auto fail = [done] {
        if (done) done(false);
    };
    Answer(succeed, fail);
}

void Service::ReportProgress(const std::string& achievementId, double progress,
                             std::function<void(bool)> done) {
    auto succeed = [this, achievementId, progress, done] {
        bool stored = false;
        if (authenticated_ && !achievementId.empty()) {
            // Partial progress is accepted but not written down. A repeated unlock is ignored by
            // the insert, so the first unlock time stays.
            stored = progress < 100.0 ||
                     db_->Run("INSERT OR IGNORE INTO achievements(player, achievement, at) VALUES(?, ?, ?)",
                              {userId_, achievementId, NowSeconds()});
        }
        if (done) done(stored);
    };
    auto fail = [done] {
        if (done) done(false);
    };
    Answer(succeed, fail);
}

std::vector<std::string> Service::UnlockedAchievements() const {
    std::vector<std::string> unlocked;
    db_->Query("SELECT achievement FROM achievements WHERE player = ? ORDER BY at, achievement", {userId_},
               [&unlocked](const sqlite::Row& row) { unlocked.push_back(row.Text(0)); });
    return unlocked;
}

}  // namespace platform::gameservices
