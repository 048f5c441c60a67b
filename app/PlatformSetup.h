#pragma once
// What every run of kolvo-drive sets up before the engine starts: logging, the data folder (created and
// checked), the offline switch and the stored preferences.
#include <string>

#include "app/Options.h"

// False, with the reason in `error`, when the data folder cannot be created or written: the run must stop
// before start-up rather than play on preferences that are never saved.
bool SetUpPlatform(const Options& options, std::string& error);
