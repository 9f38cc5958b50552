/*
 * Records engine events and counts sessions across launches in a small text file. The constructor
 * reads the previous count, adds this session and writes the sum back, while elapsed time is
 * measured from the ticks taken there.
 */
#include "platform/analytics/LocalEngineAnalytics.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

LocalEngineAnalytics::LocalEngineAnalytics(const std::filesystem::path& deviceFolder)
    : log_(deviceFolder / "analytics" / FileName), sessionStartTicks_(engine::Clock::Current().UtcTicks()) {
    auto sessionsFile = deviceFolder / "analytics" / SessionsFileName;
    std::int64_t earlier = 0;
    // Text that is not a number, or a number too large to hold, counts as no earlier sessions.
    if (auto text = DeviceFile::Read(sessionsFile); text && !(std::istringstream(*text) >> earlier)) earlier = 0;
    // Stopping one below the maximum keeps the + 1 from overflowing. A file with 4 gives session
    // 5; one with -3 gives session 1.
    earlier = std::clamp<std::int64_t>(earlier, 0, std::numeric_limits<std::int64_t>::max() - 1);
    sessionCount_ = earlier + 1;
    try {
        DeviceFile::Write(sessionsFile, std::to_string(sessionCount_) + "\n");
    } catch (const std::system_error& error) {
        // A failed write is only logged: this session keeps its count in memory.
        engine::Log::Warning("Could not keep the analytics session count: " + std::string(error.what()));
    }
}

void LocalEngineAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters* parameters) {
    nlohmann::ordered_json arguments = {{"name", name}};
    // A null pointer is recorded as JSON null, so the key is always present.
    arguments["parameters"] = parameters ? AnalyticsCallLog::ParametersJson(*parameters) : nullptr;
    log_.Record("CustomEvent", std::move(arguments),
                parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt);
}

std::int64_t LocalEngineAnalytics::SessionElapsedMilliseconds() const {
    // A device clock set back does not make the session negative.
    return std::max<std::int64_t>(
        0, (engine::Clock::Current().UtcTicks() - sessionStartTicks_) / engine::Clock::TicksPerMillisecond);
}

}  // namespace platform
