#pragma once
// The player-facing texts of the player services by localization id, and the composite format ("{0}",
// "{1}", ...) they use. Every text of this subsystem is asked for here, so the texts move to the
// localization files in one place.
#include <string>
#include <string_view>
#include <vector>

class ServicesText {
public:
    static std::string Get(std::string_view id);
    // Replaces "{n}" by args[n]; an index without an argument stays as it is.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};
