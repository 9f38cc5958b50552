#pragma once
#include <functional>
#include <string>

namespace engine {

// The one logger. Debug lines are written only while debug logging is on (the game switches it with its
// debug flag); warnings and errors always. Tests capture lines through a sink.
class Log {
public:
    enum class Level { Debug, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Debug(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    // Replaces where lines go (stderr by default); returns the previous sink. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

private:
    static void Write(Level level, const std::string& message);
};

}  // namespace engine
