/*
 * Sends each log line to the installed sink, or else to stderr with a prefix for its level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(Level level, std::string_view message) {
    if (sink_) {
        sink_(level, message);
        return;
    }
    if (level == Level::Info && !verbose_) return;
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // The length is passed because a string_view needn't end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace engine
