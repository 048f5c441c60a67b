#pragma once
// The race log of a race scene: remembers when the race started and appends entries to a file of the day in
// the persistent data folder. The first one created is kept across scene changes and serves every race.
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "game/frame/DateTimeText.h"

class Logger : public engine::Component {
public:
    static Logger* s_Instance;
    static Logger* Instance() { return s_Instance; }

    int _RaceID = 0;
    DateTimeText::LocalTime _RaceStart = DateTimeText::Earliest();
    std::string filePath;

    // Zero until a race has started.
    std::chrono::seconds RaceDuration() const;

    void StartRace();
    // Appends "Race ID <n> [<play mode>] [<race start>]" and a line break, then the text, to the day's file.
    static void Log(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;
};
