/*
 * Turns the command line into race settings in one pass: race options are consumed here, and
 * everything else is collected in its original order for the program's own parser, which runs
 * last. Problems are recorded in the returned settings instead of stopping the pass, so a caller
 * must look at the error text before using the rest. Without `--race` there is no result at all,
 * whatever else was given.
 */
#include "app/RaceOptions.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

// Compares exactly, case included, and writes `value` only on a match, so after a miss the
// caller's default still stands.
template <class Name>
bool Lookup(std::string_view text, std::initializer_list<std::pair<std::string_view, Name>> names,
            Name& value) {
    for (const auto& [name, named] : names)
        if (text == name) {
            value = named;
            return true;
        }
    return false;
}

// The whole text has to be the number: for "12x" the conversion succeeds but stops at the x, so
// the end check refuses it. Empty text and values too large for the type fail through `ec`.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* RaceUsage() {
    return "       kolvo-drive --headless --race "
           "one_line|two_line|time_challenge|free_mode|daily_race|story\n"
           "                   [--stage N] [--location suburbs|desert|snow|night_city]\n"
           "                   [--steering tilt|buttons|swipe] [--revive hard|video|free]\n"
           "                   [--seed N] [--seconds S] [--straight] [--pause-after S] [--oncoming]\n"
           "       kolvo-drive --race ... --bot   (in the window, the scripted driver plays)\n";
}

std::optional<RaceOptions> ParseRaceOptions(int argc, char** argv) {
    RaceOptions race;
    bool asked = false;
    // The program's own options, handed on to its parser.
    std::vector<char*> rest{argv[0]};
    // Keeps the first message only; later failures, often consequences of the first, do not
    // replace it.
    auto fail = [&race](std::string message) {
        if (race.error.empty()) race.error = std::move(message);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option listed here also needs a branch below, because the last branch takes whatever
        // is left as `--seconds`.
        const bool takesValue = arg == "--race" || arg == "--location" || arg == "--steering" ||
                                arg == "--seed" || arg == "--seconds" || arg == "--stage" ||
                                arg == "--revive" || arg == "--pause-after";
        if (!takesValue) {
            if (arg == "--straight")
                race.straight = true;
            else if (arg == "--oncoming")
                race.oncoming = true;
            else if (arg == "--bot")
                race.bot = true;
            else
                rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            fail(std::string(arg) + " needs a value");
            continue;
        }
        // The next argument is taken whatever it looks like: `--race --bot` reads "--bot" as the
        // play mode and reports it as unknown.
        const std::string_view value = argv[++i];
        if (arg == "--race") {
            asked = true;
            race.story = value == "story";
            // For "story" the lookup is skipped and `mode` keeps its default.
            if (!race.story && !Lookup<Global::PlayModeType>(value,
                                                             {{"one_line", Global::one_line},
                                                              {"two_line", Global::two_line},
                                                              {"time_challenge", Global::time_challenge},
                                                              {"free_mode", Global::free_mode},
                                                              {"daily_race", Global::daily_race}},
                                                             race.mode))
                fail("--race: unknown play mode " + std::string(value));
        } else if (arg == "--location") {
            // A local receives the match so that `race.location` stays empty unless a known name
            // was given.
            Global::SceneType location = Global::suburbs;
            if (Lookup<Global::SceneType>(value,
                                          {{"suburbs", Global::suburbs},
                                           {"desert", Global::desert},
                                           {"snow", Global::snow},
                                           {"night_city", Global::night_city}},
                                          location))
                race.location = location;
            else
                fail("--location: unknown location " + std::string(value));
        } else if (arg == "--steering") {
            if (!Lookup<int>(value, {{"tilt", 0}, {"buttons", 1}, {"swipe", 2}}, race.steering))
                fail("--steering: unknown control " + std::string(value));
        } else if (arg == "--stage") {
            // Stages count from 1 here; the race start subtracts 1 for the stage ID, so 0 would
            // become -1.
            if (!ParseNumber(value, race.stage) || race.stage < 1 || race.stage > 1000)
                fail("--stage needs a stage number from 1");
        } else if (arg == "--revive") {
            if (!Lookup<RaceOptions::Revive>(value,
                                             {{"hard", RaceOptions::Revive::hard},
                                              {"video", RaceOptions::Revive::video},
                                              {"free", RaceOptions::Revive::free}},
                                             race.revive))
                fail("--revive: unknown revive " + std::string(value));
        } else if (arg == "--pause-after") {
            // The range is tested in negated form because "nan" parses as a number and fails every
            // comparison; this way it is refused. 0 means no pause.
            if (!ParseNumber(value, race.pauseAfter) || !(race.pauseAfter >= 0.0 && race.pauseAfter <= 1.0e6))
                fail("--pause-after needs a number of seconds from 0 to 1000000");
        } else if (arg == "--seed") {
            if (!ParseNumber(value, race.seed)) fail("--seed needs a whole number from 0 to 4294967295");
        } else if (!ParseNumber(value, race.seconds) || !(race.seconds >= 0.0 && race.seconds <= 1.0e6)) {
            // 0 is accepted and leaves the race to the driver's own time limit.
            fail("--seconds needs a number of seconds from 0 to 1000000");
        }
    }
    // Errors noted so far are dropped here along with the settings.
    if (!asked) return std::nullopt;
    std::string error;
    if (auto program = ParseOptions(static_cast<int>(rest.size()), rest.data(), error))
        race.program = *program;
    else
        fail(error);
    // Returned even when `error` is set.
    return race;
}
