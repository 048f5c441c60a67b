#pragma once
// The phone's game-services network as a local stand-in: the player signs in as the local account, three
// weekly boards and the achievements live in an SQLite database in the data folder, and every profile that
// ever played on this machine appears on the boards (no invented rivals). Answers come back on later frames,
// the way a network service answers; the mode makes it slow, unreachable or failing for scripts and tests.
// The frame loop calls Tick once a frame. Main thread only; callbacks run inside Tick.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameservices/Avatar.h"
#include "platform/sqlite/Database.h"

namespace platform::gameservices {

enum class Mode {
    Online,
    // Every answer takes about two seconds of frames.
    Slow,
    // The service cannot be reached: sign-in fails, loads and reports are never answered.
    Offline,
    // The service answers, always with a failure.
    Fail,
};
std::optional<Mode> ParseMode(std::string_view text);
std::string_view ModeName(Mode mode);

struct Score {
    std::string userId;
    // 1-based.
    int rank = 0;
    std::int64_t value = 0;
};

struct ScorePage {
    bool valid = false;
    std::string boardId;
    // The signed-in player's own score on the board this week, when there is one.
    std::optional<Score> localUserScore;
    std::vector<Score> scores;
};

enum class StartFrom { TopScores, PlayerCentered };

// A player's public face. The picture arrives a few frames after the profile itself.
struct Profile {
    std::string id;
    std::string userName;
    std::shared_ptr<const Image> image;
};
using ProfilePtr = std::shared_ptr<Profile>;

class Service {
public:
    static constexpr int kSlowFrames = 120;
    static constexpr int kAvatarFrames = 3;
    static constexpr std::size_t kMaxNameBytes = 64;

    // ":memory:" keeps everything in memory. `accountName` names a new local player (the user's account
    // when empty).
    explicit Service(const std::filesystem::path& file, std::string accountName = {});

    // The service the game talks to; an in-memory one until the app installs its own.
    static Service& Current();
    static void Install(std::unique_ptr<Service> service);

    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }
    void Tick();
    std::size_t PendingAnswers() const { return pending_.size(); }

    bool IsAuthenticated() const { return authenticated_; }
    void Authenticate(std::function<void(bool)> done);
    void SignOut() { authenticated_ = false; }
    const std::string& UserId() const { return userId_; }
    std::string UserName() const;
    // Renames the local player; names are plain text (control characters dropped, at most kMaxNameBytes
    // bytes cut at a character boundary). False for a name that is empty after that.
    bool SetUserName(std::string_view name);

    void LoadScores(const std::string& boardId, StartFrom start, int rowCount,
                    std::function<void(const ScorePage&)> done);
    // Profiles of the ids the service knows, in the order asked; unknown ids are left out.
    void LoadUsers(std::vector<std::string> ids, std::function<void(const std::vector<ProfilePtr>&)> done);
    // Keeps the player's best score of the week on the board.
    void ReportScore(std::int64_t value, const std::string& boardId, std::function<void(bool)> done);
    // Progress 100 unlocks; an achievement unlocks once.
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done);
    void ShowAchievementsUI() { ++achievementScreens_; }

    int AchievementScreensShown() const { return achievementScreens_; }
    std::vector<std::string> UnlockedAchievements() const;
    // The week the boards count now: days since 1970-01-01 of the Sunday that starts it, Pacific time.
    static std::int64_t CurrentWeek();

    // Plain-text form of a name from outside: no control characters, cut to `maxBytes` on a UTF-8 boundary.
    static std::string PlainName(std::string_view name, std::size_t maxBytes);

private:
    struct Pending {
        std::uint64_t dueTick;
        std::function<void()> answer;
    };
    // Queues an answer the mode allows: nothing when unreachable, the failure when failing.
    void Answer(std::function<void()> success, std::function<void()> failure);
    void After(int frames, std::function<void()> answer);
    ScorePage BuildPage(const std::string& boardId, StartFrom start, int rowCount);
    std::optional<Score> OwnScore(const std::string& boardId, std::int64_t week);

    std::unique_ptr<sqlite::Database> db_;
    Mode mode_ = Mode::Online;
    std::uint64_t tick_ = 0;
    std::vector<Pending> pending_;
    bool authenticated_ = false;
    std::string userId_;
    int achievementScreens_ = 0;
};

}  // namespace platform::gameservices
