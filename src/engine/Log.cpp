/*
 * Sends each line to the installed sink, or to stderr when there is none; debug lines are dropped
 * earlier unless switched on. One mutex covers writing and swapping the sink.
 */
#include "engine/Log.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
std::atomic<bool> debugEnabled{false};
std::mutex sinkMutex;
// Built on first use, so a line logged during another file's static initialization still finds a
// constructed sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug: return "debug";
        case Log::Level::Warning: return "warning";
        case Log::Level::Error: return "error";
    }
    return "log";
}
}  // namespace

void Log::Debug(const std::string& message) {
    if (debugEnabled) Write(Level::Debug, message);
}
void Log::Warning(const std::string& message) { Write(Level::Warning, message); }
void Log::Error(const std::string& message) { Write(Level::Error, message); }

void Log::SetDebugEnabled(bool enabled) { debugEnabled = enabled; }
bool Log::DebugEnabled() { return debugEnabled; }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::Write(Level level, const std::string& message) {
    // Held while the sink runs, so a sink must not log or call SetSink: the mutex is not
    // recursive.
    std::lock_guard lock(sinkMutex);
    if (CurrentSink()) {
        CurrentSink()(level, message);
    } else {
        std::cerr << "[" << LevelName(level) << "] " << message << '\n';
    }
}

}  // namespace engine
