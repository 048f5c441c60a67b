#pragma once
// The ad framework's logger. Every line is a tag such as "[AdConfigHandler] " and a message; a shipped game
// prints none of them, so all three calls emit nothing. Tests that want the lines install a sink.
#include <functional>
#include <string_view>

namespace Zarn::Ads::Internal {

class Logger {
public:
    enum class Level { Log, Warning, Error };
    using Sink = std::function<void(Level, std::string_view tag, std::string_view message)>;

    static void Log(std::string_view logTag, std::string_view message) { Write(Level::Log, logTag, message); }
    static void LogWarning(std::string_view logTag, std::string_view message) {
        Write(Level::Warning, logTag, message);
    }
    static void LogError(std::string_view logTag, std::string_view message) {
        Write(Level::Error, logTag, message);
    }

    static void SetSinkForTests(Sink sink) { sink_ = std::move(sink); }

private:
    static void Write(Level level, std::string_view tag, std::string_view message) {
        if (sink_) sink_(level, tag, message);
    }
    static inline Sink sink_;
};

}  // namespace Zarn::Ads::Internal
