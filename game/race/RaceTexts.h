#pragma once
// The texts of the race's windows and lesson, by localization id.
#include <string>

namespace RaceTexts {

std::string Get(const std::string& id);

}  // namespace RaceTexts
