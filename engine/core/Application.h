#pragma once
// Application-wide settings a phone engine keeps: the quality level, whether the screen may sleep, and
// whether the application is paused, focused or quitting.
namespace engine {

class Application {
public:
    static int QualityLevel() { return qualityLevel_; }
    // Levels run 0..5; the default level is 3. Out-of-range levels are ignored.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static constexpr int QualityLevelCount = 6;
    static constexpr int DefaultQualityLevel = 3;

    static bool ScreenNeverSleeps() { return screenNeverSleeps_; }
    static void SetScreenNeverSleeps(bool never) { screenNeverSleeps_ = never; }

    static bool IsPaused() { return paused_; }
    static bool IsFocused() { return focused_; }
    static bool IsQuitting() { return quitting_; }
    // Asks the frame loop to stop after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }

private:
    friend class Engine;
    static void Reset();

    static inline int qualityLevel_ = DefaultQualityLevel;
    static inline bool screenNeverSleeps_ = false;
    static inline bool paused_ = false;
    static inline bool focused_ = true;
    static inline bool quitting_ = false;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
