#pragma once
// The state of the running game that every subsystem reads and writes (play mode, location, the scene to load
// next, session flags) and thin accessors over the stored preferences: the fuel store, race and session
// counters, score statistics, the camera view and the purchases that switch ads off. Main thread only, except
// subscribing to eGasSet. The fields keep their values across scene changes; only stored preferences outlive
// the app.
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"

class Global {
public:
    // Also the row key of the per-mode balance tables.
    enum PlayModeType : int { one_line = 0, two_line = 1, time_challenge = 2, free_mode = 3, daily_race = 4 };
    // The member names are also the stored keys of bought locations (see Name).
    enum SceneType : int { suburbs = 0, desert = 1, snow = 2, night_city = 3 };

    // The registry of stored-preference key names.
    class PrefKeyNames;

    static constexpr float meter = 1.33f;  // world units per metre
    static constexpr int maxSpeed = 250;
    static constexpr int maxSteer = 50;
    static constexpr int maxBrake = 500;

    static inline PlayModeType playModeType = one_line;
    static inline SceneType sceneType = suburbs;
    // Target of the next scene change through "loader_scene".
    static inline std::string sceneToLoad;
    // The running asynchronous load of "loader_scene".
    static inline engine::AsyncOperationRef loadingOperation;
    // Soft currency per overtake in the daily race.
    static inline int dailyReward = 200;
    // Fuel of a new player.
    static inline int defaultFuel = 15;
    static inline std::chrono::seconds lockTime = std::chrono::hours(12);
    static inline bool tempTurn = false;
    static inline bool garageFirst = false;
    static inline bool shopFirst = false;
    static inline bool shopGasFirst = false;
    static inline bool StageSelectFirst = false;
    static inline bool noAds = false;
    static inline bool showInGameAd = false;
    static inline bool canShowRater = true;
    static inline bool loaderDone = false;
    static inline bool isStoryMode = false;
    static inline bool menuTutorialRunning = false;
    // Touch dispatch ignores input while set (around rewarded videos).
    static inline bool disableInput = false;
    static inline bool raterWindowActive = false;
    // The next rewarded-video reward is swallowed once: set by a window that pays for its own video.
    static inline bool flag_skip_bonus = false;
    // Outside the menu, the next reward popup is skipped once.
    static inline bool isNotShowingAdsRewardPopup = false;
    static inline engine::Event<> eGasSet;

    static std::string_view Name(SceneType scene);

    // Fuel. With unlimited fuel SetFuel changes nothing and IsEnoughFuel is always true.
    static int CurrentFuel();
    // Tank size at the stored fuel-capacity level.
    static int MaxGasSize();
    static bool isUnlimited();
    // Whether the stored fuel covers the fuel cost of the current stage.
    static bool IsEnoughFuel();
    // Adds a signed amount. Reaching the tank size stores exactly the tank size and stops the refill timer
    // (menu or race); below it, the menu shows the refill timer. No lower clamp: callers test IsEnoughFuel.
    static void SetFuel(int fuelToSet);
    // Charges only while the kill switch has the fuel system on.
    static void RemoveFuel(int fuelCost);
    static void SetFuelToFull();
    // Minutes per refilled fuel unit.
    static int TimeToRefill();
    static void SetTimeToRefill(int minutes);
    static int FuelCapacity();
    // Stores the level, then fills the tank.
    static void SetFuelCapacity(int level);
    // What the next rewarded video pays: 0 fuel, 1 hard currency, 2 fuel for a refill popup.
    static int ShowAdSliderGasOrHard();
    static void SetShowAdSliderGasOrHard(int value);
    static void SetFuelTest();
    static bool IsFuel();

    static int RacesPlayed();
    // Counts a race started (restarts included), stored and in this run.
    static void IncreaseRacesPlayed();
    static int SessionsCount();
    static void IncreaseSessionCount();
    static bool CanShowAds();
    static bool IsUpdateRewarded();
    static void SetRewardsGranted();
    // Stores now as the last activity, unless the stored one lies ahead: it never moves backwards.
    static void SetLastActivity();
    // Display name of the car raced most; "None" when none is stored or the index is outside the catalogue.
    static std::string FavouriteCarName();

    // Keep the higher of the stored and the given score.
    static void UpdateScore(const std::string& key, int score);
    static void UpdateScore(const std::string& key, float score);
    // Adds to a stored counter or score, stopping at the ends of its type instead of wrapping round.
    static void AddToScore(const std::string& key, int score);
    static void AddToScore(const std::string& key, float score);

    // The first-person camera is on: the player's stored choice, else the kill switch's default.
    static bool GetFPP();
    static bool isFPP() { return GetFPP(); }
    // km/h to world units per second.
    static float GetHostkitSpeed(float speed);
    // Screen width / height in pixels.
    static float GetScreenRatio();
    // Flag index of the legacy language chooser.
    static int GetLanguage();
    static void SetLanguage(int language);
};

#include "game/frame/PrefKeyNames.h"  // completes Global::PrefKeyNames for every includer of Global
