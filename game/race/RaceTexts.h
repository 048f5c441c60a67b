#pragma once
// The texts the race's windows and lesson write from code, by localization id.
#include <string>

namespace RaceTexts {

std::string Get(const std::string& id);

}  // namespace RaceTexts
