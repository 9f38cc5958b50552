/*
 * Declares a scoped recorder of engine log output, which a test can read whole, search by
 * substring or filter to errors.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The installed sink holds this object's address, so the object must stay where it is.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::Log::Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    std::vector<std::string> Errors() const;

private:
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

}  // namespace testsupport
