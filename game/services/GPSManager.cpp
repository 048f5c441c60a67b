/*
 * Builds leaderboard pages through a chain of service callbacks: top scores, then perhaps the rows
 * around the player, then profiles, after which the page is drawn and cached as text. The
 * callbacks share usersScores, playerRank and the current board index, so one load runs at a time
 * under _IsUpdatingLeaderboard, and a timeout releases that flag if the chain stalls. Row text and
 * pictures are delivered by routines that wait for the panel. Cached pages go to preferences,
 * where the finished week is moved aside before the current one is written.
 */
#include "game/services/GPSManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/frame/DateTimeText.h"
#include "game/services/AvatarsCache.h"
#include "game/services/LeaderboardUI.h"
#include "game/services/TimeManager.h"
#include "game/services/Utf8.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

GPSManager* GPSManager::instance = nullptr;

namespace {

using platform::gameservices::ProfilePtr;
using platform::gameservices::ScorePage;
using platform::gameservices::Service;
using platform::gameservices::StartFrom;

// Three kept top rows and six around the player make up the nine rows of a page.
constexpr int kTopRows = 9;
constexpr int kAroundRows = 6;
// A player ranked this or lower sees the rows around them behind the top three.
constexpr int kAroundFromRank = 8;
constexpr std::size_t kTopKept = 3;

// Issued by the game-services console.
constexpr const char* kBoardIds[] = {"CgkIkolvo7dREAIQAQ", "CgkIkolvo7dREAIQAg", "CgkIkolvo7dREAIQAw"};
// Indexed by the AchievmentType value, so the entries must stay in the order of that enum.
constexpr const char* kAchievementIds[GPSManager::kAchievementCount] = {
    "CgkIkolvo7dREAIQBA", "CgkIkolvo7dREAIQBQ", "CgkIkolvo7dREAIQBg", "CgkIkolvo7dREAIQBw",
    "CgkIkolvo7dREAIQCA", "CgkIkolvo7dREAIQCQ", "CgkIkolvo7dREAIQCg", "CgkIkolvo7dREAIQCw",
    "CgkIkolvo7dREAIQDA", "CgkIkolvo7dREAIQDQ", "CgkIkolvo7dREAIQDg", "CgkIkolvo7dREAIQDw",
    "CgkIkolvo7dREAIQEA", "CgkIkolvo7dREAIQEQ", "CgkIkolvo7dREAIQEg", "CgkIkolvo7dREAIQEw",
    "CgkIkolvo7dREAIQFA", "CgkIkolvo7dREAIQFQ", "CgkIkolvo7dREAIQFg", "CgkIkolvo7dREAIQFw",
    "CgkIkolvo7dREAIQGA", "CgkIkolvo7dREAIQGQ", "CgkIkolvo7dREAIQGg",
};

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}

std::string CurrentWeekKey(int board) {
    return "currentWeek" + std::to_string(board);
}

// RollOver copies each board's currentWeek entry here, and RetrieveLeaderboards reads it back for
// the last-week view.
std::string LastWeekKey(int board) {
    return "lastWeek" + std::to_string(board);
}

// Service scores are 64-bit while rows hold an int; 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int ScoreAsInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void GPSManager::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(GetObject());
    // The stand-in answers on later frames: it is stepped once a frame from here on.
    tickHook_ =
        engine::Engine::Current().AddHook(engine::FramePhase::Input, [] { Service::Current().Tick(); });
}

void GPSManager::Start() {
    // The sign-in at start passes false, so its success does not open a leaderboard page.
    LogIn(false);
}

void GPSManager::OnDestroy() {
    if (tickHook_) engine::Engine::Current().RemoveHook(tickHook_);
    // Clears the pointer only if it still names this object, since a later Awake may have replaced
    // it.
    if (instance == this) instance = nullptr;
}

void GPSManager::OnApplicationQuit() {
    SaveLeaderboards();
}

bool GPSManager::IsLoggedIn() const {
    return Service::Current().IsAuthenticated();
}

// An existing sign-in returns at once without opening a page, even when refreshLeaderboard is
// true. The flag matters only to a sign-in started here.
void GPSManager::LogIn(bool refreshLeaderboard) {
    if (!platform::Device::IsConnected()) {
        if (LeaderboardUI::instance) LeaderboardUI::instance->ShowReconnect();
        return;
    }
    Service& service = Service::Current();
    if (service.IsAuthenticated()) return;
    // The answer may arrive after this object is destroyed, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<GPSManager> self = this;
    service.Authenticate([self, refreshLeaderboard](bool success) {
        if (!self) return;
        if (!success) {
            if (LeaderboardUI::instance) LeaderboardUI::instance->ShowReconnect();
            return;
        }
        if (!refreshLeaderboard) return;
        if (LeaderboardUI::instance) LeaderboardUI::instance->ShowContainer(false);
        self->OpenLeaderboards(Current);
    });
}

void GPSManager::LogOut() {
    Service::Current().SignOut();
}

// The entry for showing this week's page from the panel: unlike OpenLeaderboards it also stops the
// routines of the previous page, hides the container and leaves the last-week view. A load already
// under way is left alone.
void GPSManager::ShowLeaderboards(LeaderboardType type) {
    if (!IsLoggedIn()) {
        if (LeaderboardUI::instance) LeaderboardUI::instance->ShowReconnect();
        return;
    }
    if (_IsUpdatingLeaderboard) return;
    // Rows and pictures still on their way from an earlier page must not land on this one.
    StopAllRoutines();
    _IsCurrentWeekShown = true;
    if (LeaderboardUI::instance) LeaderboardUI::instance->ShowContainer(false);
    OpenLeaderboards(type);
}

// Takes the busy flag and holds it until FinishPage, RetrieveLeaderboard or LeaderboardTimeout
// clears it. Current stands for the board already selected and is resolved before anything is
// requested.
void GPSManager::OpenLeaderboards(LeaderboardType type) {
    if (!IsLoggedIn() || _IsUpdatingLeaderboard) return;
    _IsUpdatingLeaderboard = true;
    const int board = Board(type);
    const std::string id = GetLeaderboardID(board);
    currenLeaderboardIndex = board;
    if (LeaderboardUI::instance) LeaderboardUI::instance->SelectPage(board);
    // A page cached earlier is drawn without asking the service. No timeout is needed, because
    // RetrieveLeaderboard clears the busy flag before it returns.
    if (!currentScores[static_cast<std::size_t>(board)].empty()) {
        RetrieveLeaderboard(currentScores[static_cast<std::size_t>(board)]);
        return;
    }
    // Invoked by name, so the string must match the entry in Methods() and the one FinishPage
    // cancels.
    Invoke("LeaderboardTimeout", _TimeOut);
    // OnTopScores appends its rows, so those of the previous page have to go first.
    usersScores.clear();
    // The rank of another board or an older page must not decide how this page is built.
    playerRank = -1;
    const std::uint64_t generation = ++generation_;
    engine::Ref<GPSManager> self = this;
    Service::Current().LoadScores(id, StartFrom::TopScores, kTopRows,
                                  [self, board, generation](const ScorePage& page) {
                                      if (self) self->OnTopScores(page, board, generation);
                                  });
}

// First answer of a load. A stale or invalid page is dropped without finishing the load, which
// leaves the pending timeout to release the busy flag.
void GPSManager::OnTopScores(const ScorePage& page, int board, std::uint64_t generation) {
    if (generation != generation_ || board != currenLeaderboardIndex || !page.valid) return;
    if (page.boardId != GetLeaderboardID(board)) return;
    // Without a score of the player's own the rank stays -1, which is below kAroundFromRank and
    // gives the plain top page.
    if (page.localUserScore) playerRank = page.localUserScore->rank;
    for (const auto& score : page.scores)
        usersScores.push_back(UserScore{score.userId, "", score.rank, ScoreAsInt(score.value)});
    // Rank 7 is already within the nine top rows, so the page is complete; rank 8 leads to a
    // second request centred on the player.
    if (playerRank < kAroundFromRank) {
        LoadUsers(board, generation);
        return;
    }
    engine::Ref<GPSManager> self = this;
    Service::Current().LoadScores(GetLeaderboardID(board), StartFrom::PlayerCentered, kAroundRows,
                                  [self, board, generation](const ScorePage& around) {
                                      if (self) self->OnAroundPlayer(around, board, generation);
                                  });
}

void GPSManager::OnAroundPlayer(const ScorePage& page, int board, std::uint64_t generation) {
    if (generation != generation_ || board != currenLeaderboardIndex || !page.valid) return;
    if (page.boardId != GetLeaderboardID(board)) return;
    // Behind the top three; a page with fewer rows takes them at its end.
    const std::size_t at = std::min(kTopKept, usersScores.size());
    // Inserting in reverse at one fixed position keeps the page's order: with rows 40 and 41, 41
    // goes in first and 40 then lands before it. The former fourth and lower top rows move back,
    // and OnProfiles draws only the first kMaxRows.
    for (auto it = page.scores.rbegin(); it != page.scores.rend(); ++it)
        usersScores.insert(usersScores.begin() + static_cast<std::ptrdiff_t>(at),
                           UserScore{it->userId, "", it->rank, ScoreAsInt(it->value)});
    LoadUsers(board, generation);
}

// Rank 0 marks a filler row: UpdateField then shows "-" as the rank, removes the selection and
// hides any picture left from an earlier page.
void GPSManager::FillEmptyRows(std::size_t from) {
    for (std::size_t i = from; i < LeaderboardRows::kMaxRows; ++i)
        StartRoutine(UpdateField(static_cast<int>(i), "None", 0, 0, ""));
}

// Shows the container before the row texts are written, since each row routine first waits for the
// end of a frame. Cancelling the timeout keeps it from reporting a failure on a finished page.
void GPSManager::FinishPage() {
    if (LeaderboardUI::instance) LeaderboardUI::instance->ShowContainer(true);
    _IsUpdatingLeaderboard = false;
    CancelInvoke("LeaderboardTimeout");
}

void GPSManager::LoadUsers(int board, std::uint64_t generation) {
    // An empty board has no profiles to ask for. It is not cached either, so opening it again asks
    // the service again.
    if (usersScores.empty()) {
        FillEmptyRows(0);
        FinishPage();
        return;
    }
    std::vector<std::string> ids;
    for (const UserScore& row : usersScores)
        ids.push_back(row.ID);
    engine::Ref<GPSManager> self = this;
    Service::Current().LoadUsers(ids, [self, board, generation](const std::vector<ProfilePtr>& profiles) {
        if (self) self->OnProfiles(profiles, board, generation);
    });
}

// Last step of a load. Profiles are matched to rows by id, so their order and any gaps in the
// answer do not matter.
void GPSManager::OnProfiles(const std::vector<ProfilePtr>& profiles, int board, std::uint64_t generation) {
    if (generation != generation_ || board != currenLeaderboardIndex) return;
    const std::size_t rows = std::min(usersScores.size(), LeaderboardRows::kMaxRows);
    for (std::size_t i = 0; i < rows; ++i) {
        UserScore& row = usersScores[i];
        auto match = std::find_if(profiles.begin(), profiles.end(),
                                  [&row](const ProfilePtr& p) { return p && p->id == row.ID; });
        // A player the service no longer knows keeps the row with a blank name; the page still finishes.
        row.Name =
            match != profiles.end() ? platform::gameservices::Service::PlainName((*match)->userName, 64) : "";
        StartRoutine(UpdateField(static_cast<int>(i), row.Name, row.Score, row.Rank, row.ID));
        if (match != profiles.end()) StartRoutine(WaitForAvatar(*match, static_cast<int>(i)));
    }
    FillEmptyRows(rows);
    FinishPage();
    // Has to follow the loop above, because the cached text is made from the rows and the names
    // are filled in there.
    SaveUserScores(board);
}

// A non-empty entry here makes OpenLeaderboards skip the service for this board until ResetCache
// clears it.
void GPSManager::SaveUserScores(int board) {
    currentScores[static_cast<std::size_t>(board)] = LeaderboardRows::Write(usersScores);
}

// Takes its strings by value, because the routine outlives the call and usersScores may be
// refilled while it waits.
engine::Routine GPSManager::UpdateField(int index, std::string name, int score, int rank, std::string id) {
    while (!LeaderboardUI::instance)
        co_await engine::WaitFrame{};
    // Also ends when the panel disappears, so the routine does not wait on a row that is gone.
    while (LeaderboardUI::instance &&
           !(LeaderboardUI::instance->Field(index) && LeaderboardUI::instance->Field(index)->IsInitialized()))
        co_await engine::WaitFrame{};
    co_await engine::WaitEndOfFrame{};
    // Read again after the wait, during which the panel may have been destroyed.
    LeaderboardUI* panel = LeaderboardUI::instance;
    FieldUI* field = panel ? panel->Field(index) : nullptr;
    if (!field) co_return;
    field->UpdateField(Utf8::Upper(name), score, rank);
    if (rank != 0) {
        // The own row is the one with the player's id: two players may well share a display name.
        field->Select(!id.empty() && id == Service::Current().UserId());
    } else {
        field->Select(false);
        field->HideAvatar();
    }
}

// Delivers one row's picture, from the cache if it is there, otherwise once the profile's image
// has arrived. It polls each frame and can wait indefinitely; ShowLeaderboards stops it when
// another page is shown.
engine::Routine GPSManager::WaitForAvatar(ProfilePtr profile, int index) {
    if (AvatarsCache::Instance) {
        if (AvatarsCache::Avatar cached = AvatarsCache::Instance->GetAvatar(profile->id)) {
            if (LeaderboardUI::instance)
                LeaderboardUI::instance->AddAvatarToUpdate(index, profile->id, cached);
            co_return;
        }
    }
    while (!LeaderboardUI::instance || !Service::Current().IsAuthenticated() || !profile->image)
        co_await engine::WaitFrame{};
    auto texture = std::make_shared<engine::Texture>();
    // AvatarsCache finds pictures by texture name, so the name has to be the player id.
    texture->name = profile->id;
    texture->width = profile->image->width;
    texture->height = profile->image->height;
    texture->pixels = profile->image->pixels;
    LeaderboardUI::instance->AddAvatarToUpdate(index, profile->id, texture);
}

// Draws a page from its stored text, for both this week's cached pages and last week's saved ones.
// Scores and names come from the text, and pictures only from AvatarsCache, so nothing is
// requested from the service.
void GPSManager::RetrieveLeaderboard(const std::string& scoresPref) {
    usersScores = LeaderboardRows::Read(scoresPref);
    for (std::size_t i = 0; i < usersScores.size(); ++i) {
        const UserScore& row = usersScores[i];
        StartRoutine(UpdateField(static_cast<int>(i), row.Name, row.Score, row.Rank, row.ID));
        if (AvatarsCache::Instance && LeaderboardUI::instance) {
            if (AvatarsCache::Avatar avatar = AvatarsCache::Instance->GetAvatar(row.ID))
                LeaderboardUI::instance->AddAvatarToUpdate(static_cast<int>(i), row.ID, avatar);
        }
    }
    FillEmptyRows(usersScores.size());
    if (LeaderboardUI::instance) LeaderboardUI::instance->ShowContainer(true);
    _IsUpdatingLeaderboard = false;
}

void GPSManager::RetrieveLeaderboards(LeaderboardType type) {
    const int board = Board(type);
    currenLeaderboardIndex = board;
    // Runs before the read below, so a week that has just ended already counts as last week.
    RollOver();
    if (LeaderboardUI::instance) LeaderboardUI::instance->SelectPage(board);
    RetrieveLeaderboard(Prefs().GetString(LastWeekKey(board), ""));
}

void GPSManager::UpdateBestOfWeek() {
    if (!IsLoggedIn() || _IsUpdatingLeaderboard) return;
    // Next and Previous consult this flag, so paging stays in the last-week view until
    // ShowLeaderboards sets it again.
    _IsCurrentWeekShown = false;
    RetrieveLeaderboards(Current);
}

void GPSManager::NextLeaderboard() {
    // The index must not move during a load: the callbacks compare their board with it and would
    // drop their answers.
    if (_IsUpdatingLeaderboard) return;
    currenLeaderboardIndex = currenLeaderboardIndex + 1 > 1 ? 0 : currenLeaderboardIndex + 1;
    if (_IsCurrentWeekShown)
        ShowLeaderboards(Current);
    else
        RetrieveLeaderboards(Current);
}

void GPSManager::PreviousLeaderboard() {
    if (_IsUpdatingLeaderboard) return;
    currenLeaderboardIndex = currenLeaderboardIndex - 1 < 0 ? 2 : currenLeaderboardIndex - 1;
    if (_IsCurrentWeekShown)
        ShowLeaderboards(Current);
    else
        RetrieveLeaderboards(Current);
}

// Whether or not the report succeeds, its answer triggers a save of the cached pages. The reported
// score itself is not added to them.
void GPSManager::SetLeaderboard(LeaderboardType type, long long value) {
    engine::Ref<GPSManager> self = this;
    Service::Current().ReportScore(value, GetLeaderboardID(type), [self](bool) {
        if (self) self->SaveLeaderboards();
    });
}

void GPSManager::SetAchevment(AchievmentType type) {
    // Progress is a percentage, so 100 unlocks the achievement in one step.
    Service::Current().ReportProgress(GetAchievementID(type), 100.0, nullptr);
}

void GPSManager::OpenAchievments() {
    Service::Current().ShowAchievementsUI();
}

// Copies this week's stored pages to last week's keys once the stored reset time has passed. A
// time no later than Earliest() counts as not set, and nothing is moved.
void GPSManager::RollOver() {
    const DateTimeText::LocalTime reset = DateTimeText::Parse(Prefs().GetString("timeToReset", ""));
    if (reset <= DateTimeText::Earliest() || DateTimeText::Now() <= reset) return;
    for (int board = 0; board < kBoardCount; ++board)
        Prefs().SetString(LastWeekKey(board), Prefs().GetString(CurrentWeekKey(board), ""));
}

void GPSManager::SaveLeaderboards() {
    // Must come before the writes below, which would otherwise overwrite the finished week's pages
    // before they are copied.
    RollOver();
    for (int board = 0; board < kBoardCount; ++board) {
        const std::string& cache = currentScores[static_cast<std::size_t>(board)];
        // A board not loaded since the last reset has an empty cache, and skipping it keeps the
        // page stored earlier.
        if (!cache.empty()) Prefs().SetString(CurrentWeekKey(board), cache);
    }
    // Without a reading of the reset clock the time left is unknown; a guess of a full week would hold the
    // last-week view back for days.
    if (TimeManager::instance && TimeManager::instance->HasCountdown()) {
        // The time left is turned into a clock time, so it still holds after a restart: two days
        // left on Monday noon is stored as Wednesday noon.
        const DateTimeText::LocalTime next = DateTimeText::Now() + TimeManager::instance->TimeToReset();
        Prefs().SetString("timeToReset", DateTimeText::Format(next));
    }
}

void GPSManager::ResetCache() {
    // Saving comes first, since the cleared pages could no longer be written to preferences.
    SaveLeaderboards();
    for (std::string& cache : currentScores)
        cache.clear();
}

// Runs _TimeOut seconds after a load starts unless FinishPage cancels it. Clearing the flag lets
// the player try again.
void GPSManager::LeaderboardTimeout() {
    _IsUpdatingLeaderboard = false;
    if (LeaderboardUI::instance) LeaderboardUI::instance->ShowTimeout();
}

// Current is not resolved to the selected board here but falls to the default, so code that means
// the page on show calls Board() first.
std::string GPSManager::GetLeaderboardID(LeaderboardType type) {
    switch (type) {
        case Time:
            return kBoardIds[2];
        case OneWay:
            return kBoardIds[1];
        default:
            return kBoardIds[0];
    }
}

std::string GPSManager::GetAchievementID(int type) {
    // Valid values are 0 to 22; 23 or a negative one would read outside the table.
    if (type < 0 || type >= kAchievementCount) return "";
    return kAchievementIds[type];
}

// Works from the values of this one race and keeps no record of what was unlocked before.
std::vector<GPSManager::AchievmentType> GPSManager::AchievementsFor(const RaceFinals& f) {
    std::vector<AchievmentType> earned;
    // A family reports its highest tier reached and every tier below it.
    const auto family = [&earned](float value,
                                  std::initializer_list<std::pair<float, AchievmentType>> tiers) {
        // Once a tier is reached the flag stays set for the rest, so tiers must be listed from
        // highest to lowest. A speed of 170 misses 205 and 185, meets 166, and so earns Speed166,
        // Speed120 and Speed101. A value equal to a threshold counts.
        bool reached = false;
        for (const auto& [threshold, type] : tiers) {
            reached = reached || value >= threshold;
            if (reached) earned.push_back(type);
        }
    };
    family(
        f.maxSpeedInGame,
        {{205.0f, Speed205}, {185.0f, Speed185}, {166.0f, Speed166}, {120.0f, Speed120}, {101.0f, Speed101}});
    family(static_cast<float>(f.overTaked),
           {{60.0f, Overtakes60}, {40.0f, Overtakes40}, {20.0f, Overtakes20}, {5.0f, Overtakes5}});
    // A score of 200000 misses the top three tiers and earns Points150 and the four below it.
    family(f.score, {{1000000.0f, Points1000},
                     {500000.0f, Points500},
                     {250000.0f, Points250},
                     {150000.0f, Points150},
                     {80000.0f, Points80},
                     {55000.0f, Points55},
                     {25000.0f, Points25},
                     {10000.0f, Points10}});
    // This family goes up from its lower tier.
    if (f.overTakedOver130 >= 15.0f) earned.push_back(Overtakes15Speed130);
    // Separate tests instead of the helper: 40 earns both, the lower one first, while 20 earns
    // just the lower.
    if (f.overTakedOver130 >= 35.0f) earned.push_back(Overtakes35Speed130);
    family(f.overTakedOver170, {{25.0f, Overtakes25Speed170}, {10.0f, Overtakes10Speed170}});
    family(f.overTakedOver205, {{30.0f, Overtakes30Speed205}, {5.0f, Overtakes5Speed205}});
    return earned;
}

void GPSManager::ReportAchievements(const RaceFinals& finals) {
    for (AchievmentType type : AchievementsFor(finals))
        SetAchevment(type);
}

// Names through which these methods can be called as strings. LeaderboardTimeout is needed by the
// Invoke in OpenLeaderboards, so renaming an entry means changing the strings that use it.
const engine::MethodTable& GPSManager::Methods() const {
    static const auto table = engine::MethodTable::Of<GPSManager>({
        {"LeaderboardTimeout", &GPSManager::LeaderboardTimeout},
        {"SaveLeaderboards", &GPSManager::SaveLeaderboards},
        {"ResetCache", &GPSManager::ResetCache},
        {"UpdateBestOfWeek", &GPSManager::UpdateBestOfWeek},
        {"NextLeaderboard", &GPSManager::NextLeaderboard},
        {"PreviousLeaderboard", &GPSManager::PreviousLeaderboard},
        {"OpenAchievments", &GPSManager::OpenAchievments},
    });
    return table;
}
