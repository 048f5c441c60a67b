#pragma once
// The engine's log: lines go to stderr, or to a sink that tests install to read them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    // Info lines are dropped unless verbose; warnings and errors always reach the sink or stderr.
    static void SetVerbose(bool verbose) { verbose_ = verbose; }
    static void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    static void Write(Level level, std::string_view message);
    static inline Sink sink_;
    static inline bool verbose_ = false;
};

}  // namespace engine
