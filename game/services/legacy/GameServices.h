#pragma once
// An older, static route to the game services through a phone plugin. Nothing initialises it and its plugin
// class is never bound, so every call is answered as signed out; the game goes through GPSManager.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class GPSAndroid {
public:
    // Never bound on this platform.
    static inline void* pluginClass = nullptr;

    static void Init() {}
    static void SetCallbackName(const std::string&) {}
    static bool IsSignedIn() { return false; }
    static bool IsConnected() { return false; }
    static void SignIn() {}
    static void SignOut() {}
    static void ShowAchievs() {}
    static void ShowLeaderboards() {}
    static std::string PlayerName() { return ""; }
    static std::vector<std::string> GetPlayerData() { return {}; }
    static void ReportScore(const std::string&, long long) {}
    static void ReportAchiev(const std::string&) {}
    static void ShowPlusOne() {}
    static void HidePlusOne() {}
    static void Share(const std::string&, const std::string&) {}
    static void LoadLeaderboardData(const std::string&, int, bool) {}
    static std::vector<std::string> GetLeaderboardData() { return {}; }
};

class GPSCallback : public engine::Component {
public:
    static inline engine::Event<> SignedInEvent;
    static inline engine::Event<std::string> SignInErrorEvent;
    static inline engine::Event<> SignedOutEvent;
    static inline bool plusClickedOnThisSession = false;
};

class GameServices {
public:
    enum LeaderboardID : int { empty_id = 0 };

    static inline bool initialized = false;
    static inline std::string defaultShareMessage;
    static inline std::string defaultShareUrl;
    static inline engine::Event<> PlayerAuthdEvent;
    static inline const std::map<LeaderboardID, std::string> leaderboardIDMap{{empty_id, ""}};

    static void Init();
    static bool IsPlayerAuthenticated() { return GPSAndroid::IsConnected(); }
    static bool ShowLeaderboards() { return false; }
    static bool ShowAchievements() { return false; }
    static long long ProcessScore(int score) { return score; }
};
