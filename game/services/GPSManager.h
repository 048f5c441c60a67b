#pragma once
// Sign-in, the three weekly boards and the 23 achievements on the game-services network. It signs in
// silently at start, loads a board as a page of nine rows (the top three, then the rows around the player
// when the player stands lower), keeps the pages of this week in memory and both weeks in stored
// preferences, reports race scores and unlocks achievements. Kept across scene changes; the leaderboard
// panel draws the rows; the result window, the menus and the panel's buttons call in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/LeaderboardRows.h"
#include "platform/gameservices/Service.h"

class GPSManager : public engine::Component {
public:
    using UserScore = LeaderboardRow;

    enum LeaderboardType : int { TwoWay = 0, OneWay = 1, Time = 2, Current = 3 };
    enum AchievmentType : int {
        Speed101,
        Speed120,
        Speed166,
        Speed185,
        Speed205,
        Overtakes5,
        Overtakes20,
        Overtakes40,
        Overtakes60,
        Points10,
        Points25,
        Points55,
        Points80,
        Points150,
        Points250,
        Points500,
        Points1000,
        Overtakes15Speed130,
        Overtakes35Speed130,
        Overtakes10Speed170,
        Overtakes25Speed170,
        Overtakes5Speed205,
        Overtakes30Speed205,
    };
    static constexpr int kAchievementCount = 23;
    static constexpr int kBoardCount = 3;

    // What a race ended with, for the achievements it earns.
    struct RaceFinals {
        float maxSpeedInGame = 0.0f;
        int overTaked = 0;
        float overTakedOver130 = 0.0f;
        float overTakedOver170 = 0.0f;
        float overTakedOver205 = 0.0f;
        float score = 0.0f;
    };

    static GPSManager* instance;

    // Set in the scene.
    float _TimeOut = 15.0f;

    int currenLeaderboardIndex = 0;
    int playerRank = -1;
    std::vector<UserScore> usersScores;
    std::array<std::string, kBoardCount> currentScores;
    bool _IsUpdatingLeaderboard = false;
    bool _IsCurrentWeekShown = true;
    bool IsCurrentWeekActive() const { return _IsCurrentWeekShown; }

    bool IsLoggedIn() const;
    void LogIn(bool refreshLeaderboard);
    void LogOut();
    void ShowLeaderboards(LeaderboardType type);
    void OpenLeaderboards(LeaderboardType type);
    void RetrieveLeaderboards(LeaderboardType type);
    void RetrieveLeaderboard(const std::string& scoresPref);
    void UpdateBestOfWeek();
    void NextLeaderboard();
    void PreviousLeaderboard();
    void SetLeaderboard(LeaderboardType type, long long value);
    void SetAchevment(AchievmentType type);
    void OpenAchievments();
    void SaveLeaderboards();
    void ResetCache();
    void LeaderboardTimeout();

    static std::string GetLeaderboardID(LeaderboardType type);
    static std::string GetLeaderboardID(int type) {
        return GetLeaderboardID(static_cast<LeaderboardType>(type));
    }
    // The empty id for a value outside the table.
    static std::string GetAchievementID(int type);
    // Every achievement the race's final values earn, lower tiers included, in the order they are reported.
    static std::vector<AchievmentType> AchievementsFor(const RaceFinals& finals);
    // Reports AchievementsFor(finals); the result windows of races and story stages call it.
    void ReportAchievements(const RaceFinals& finals);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    int Board(LeaderboardType type) const {
        return type == Current ? currenLeaderboardIndex : static_cast<int>(type);
    }
    void OnTopScores(const platform::gameservices::ScorePage& page, int board, std::uint64_t generation);
    void OnAroundPlayer(const platform::gameservices::ScorePage& page, int board, std::uint64_t generation);
    void LoadUsers(int board, std::uint64_t generation);
    void OnProfiles(const std::vector<platform::gameservices::ProfilePtr>& profiles, int board,
                    std::uint64_t generation);
    void FinishPage();
    void FillEmptyRows(std::size_t from);
    void SaveUserScores(int board);
    void RollOver();
    engine::Routine UpdateField(int index, std::string name, int score, int rank, std::string id);
    engine::Routine WaitForAvatar(platform::gameservices::ProfilePtr profile, int index);

    // Each load gets a new generation; an answer of an older load, or for another board, is dropped.
    std::uint64_t generation_ = 0;
    int tickHook_ = 0;
};
