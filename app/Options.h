#pragma once
// The command line of kolvo-drive.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowApp.h"

struct Options {
    bool headless = false;
    int extraFrames = 0;
    std::string dataDir;
    // Answers the age window in headless runs: DD.MM.YYYY.
    std::string birthDate = "01.01.1990";
    bool offline = false;
    // How the simulated store answers purchases: "ask" (the confirmation sheet; the window's default),
    // "approve" (the headless default), "cancel", "fail" or "never".
    std::string store;
    // The store's receipts folder, instead of "store" in the data folder.
    std::string storeDir;
    // How the simulated ad networks answer: fill (the default), nofill, fail, slow, late-reward; or mock, the
    // developer's module with its pages on the debug layer.
    std::string ads;
    // --url NAME=ADDRESS: a remote address by setting name (adConfigUrl, ...); repeatable.
    std::vector<std::pair<std::string, std::string>> urls;
    bool verbose = false;
    // --script FILE: the menu script to run once the main menu is reached (app/Script.h).
    std::string script;
    // --lang ID: the language stored before start-up, as the language chooser would store it.
    std::string lang;
    // --clock: the device clock's local start time.
    std::optional<std::chrono::local_seconds> clock;
    // Without --headless: --size WxH, --fullscreen, --no-vsync, --stats, --screenshot FILE (with --frames N).
    WindowOptions window;
};

// Stores the --lang choice in the installed preferences; nothing without one.
void ApplyLanguage(const Options& options);

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();
