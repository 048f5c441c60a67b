#pragma once
// The command line of kolvo-drive.
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    int extraFrames = 0;
    std::string dataDir;
    // Answers the age window in headless runs: DD.MM.YYYY.
    std::string birthDate = "01.01.1990";
    bool offline = false;
    bool verbose = false;
};

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();
