/*
 * Swaps the engine's log sink for one that stores lines in this object, then hands the earlier
 * sink back on destruction.
 */
#include "LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    // Lines are only stored, not passed on, so the previous sink receives nothing while the
    // capture lives.
    previous_ = engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(const std::string& text) const {
    for (auto& line : lines_) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> errors;
    for (auto& line : lines_) {
        if (line.level == engine::Log::Level::Error) errors.push_back(line.text);
    }
    return errors;
}

}  // namespace testsupport
