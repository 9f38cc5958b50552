/*
 * Keeps each recorded call twice, as a line in an append-only file and as an entry in memory.
 * Record builds its line before taking mutex_, then writes the file and calls_ under the lock, so
 * both hold the calls in the same order. Calls returns a copy taken under that lock. ValueJson and
 * ParametersJson are static and touch no shared state.
 */
#include "platform/analytics/AnalyticsCallLog.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace platform {

namespace {

// ISO 8601 UTC with milliseconds.
std::string TimeText(std::int64_t utcTicks) {
    std::int64_t unixMilliseconds = (utcTicks - engine::Clock::UnixEpochTicks) / engine::Clock::TicksPerMillisecond;
    std::int64_t seconds = unixMilliseconds / 1000;
    std::int64_t milliseconds = unixMilliseconds % 1000;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives 0 seconds
    // and -1 ms, which becomes -1 second and 999 ms, or 23:59:59.999 on the day before the epoch.
    if (milliseconds < 0) {
        milliseconds += 1000;
        --seconds;
    }
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r fills the caller's own struct; this runs outside the lock, where gmtime's shared
    // buffer could be overwritten by another thread.
    gmtime_r(&time, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(milliseconds));
    return text;
}

// Goes through text because widening keeps the float's rounding error: 1.1f prints as "1.1", which
// parses to the double 1.1.
double ShortestDouble(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    double parsed = value;
    std::from_chars(text, result.ptr, parsed);
    return parsed;
}

}  // namespace

nlohmann::ordered_json AnalyticsCallLog::ValueJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, AnalyticsEnumValue>) {
                return {{"name", v.name}, {"number", v.number}};
            } else if constexpr (std::is_same_v<T, float>) {
                return ShortestDouble(v);
            } else {
                return v;
            }
        },
        value);
}

AnalyticsCallLog::AnalyticsCallLog(std::filesystem::path file) : file_(std::move(file)) {
    // With the error code a failure does not throw; it surfaces as a failed write in Record.
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::binary | std::ios::app);
}

void AnalyticsCallLog::Record(const std::string& call, nlohmann::ordered_json arguments,
                              std::optional<AnalyticsParameters> parameters) {
    std::int64_t frame = engine::Time::FrameCount();
    std::int64_t utcTicks = engine::Clock::Current().UtcTicks();
    nlohmann::ordered_json line = {{"frame", frame}, {"time", TimeText(utcTicks)}, {"call", call}};
    // Arguments share the top level with the fixed fields, so one named "frame", "time" or "call"
    // would replace that field.
    for (const auto& [key, value] : arguments.items()) line[key] = value;

    std::lock_guard lock(mutex_);
    // Without indentation the JSON stays on one line, and invalid UTF-8 is replaced where dump
    // would otherwise throw.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    // Flushing first brings a write error to light here. The warning is given once, and the call
    // is still kept in memory.
    if (!out_ && !warned_) {
        warned_ = true;
        engine::Log::Warning("Could not write the analytics record " + file_.string());
    }
    calls_.push_back({call, std::move(arguments), std::move(parameters), frame, utcTicks});
}

std::vector<AnalyticsCall> AnalyticsCallLog::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

nlohmann::ordered_json AnalyticsCallLog::ParametersJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) json[name] = ValueJson(value);
    return json;
}

}  // namespace platform
