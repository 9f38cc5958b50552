/*
 * Reads the time from an SNTP server and converts between stamps, UTC and local dates. Query is
 * the one place that fills utcTime, timestamp and localTime, all from a single reading.
 * GetTimestamp, GetUtcTime and GetLocalTime run a new blocking exchange per call, while
 * GetCachedUtcTime reuses the last reading. The static conversions leave these fields alone;
 * stamps are whole Unix seconds, dates are ticks.
 */
#include "core/time/ServerTimeManager.h"

#include <charconv>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace vellora {

namespace {

// Seconds from 1970 that a date can hold (years 1 to 9999).
constexpr std::int64_t MinStamp = -62'135'596'800;
constexpr std::int64_t MaxStamp = 253'402'300'799;

std::int64_t ParseStamp(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "12x". A leading minus is accepted, a leading plus or space is not.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a timestamp: " + text);
    }
    if (value < MinStamp || value > MaxStamp) throw std::out_of_range("timestamp out of range: " + text);
    return value;
}

engine::DateTime ToLocal(engine::DateTime utc) {
    return {engine::Clock::Current().ToLocalTicks(utc.ticks), engine::DateTime::Kind::Local};
}
}  // namespace

const engine::DateTime ServerTimeManager::Epoch = engine::DateTime::Utc(engine::DateTime::UnixEpochTicks);

ServerTimeManager::ServerTimeManager()
    : currentNtpServer(platform::SntpClient::HostOf(NTPServer::google).value_or("")),
      client_(std::make_shared<platform::SntpClient>()) {}




// Looks the host up again because timeServer may have changed since construction. A server without
// a host keeps the current one.
void ServerTimeManager::Start() {
    if (auto host = platform::SntpClient::HostOf(timeServer)) currentNtpServer = *host;
    Query();
}

void ServerTimeManager::Query() {
    ++queries_;
    auto answer = client_->Query(currentNtpServer, platform::SntpClient::ConfiguredPort());
    // utcTime is set first, since the stamp and the local date are both derived from it.
    utcTime = engine::DateTime::Utc(answer ? *answer : engine::Clock::Current().UtcTicks());
    timestamp = GenerateTimestamp(utcTime);
    localTime = ToLocal(utcTime);
}

std::string ServerTimeManager::GetTimestamp() {
    Query();
    // Zero here means a reading less than one second from the epoch; the device clock is used
    // instead.
    if (timestamp == 0) return std::to_string(GenerateTimestamp(engine::DateTime::Utc(engine::Clock::Current().UtcTicks())));
    return std::to_string(timestamp);
}

engine::DateTime ServerTimeManager::GetUtcTime() {
    Query();
    return utcTime;
}

engine::DateTime ServerTimeManager::GetLocalTime() {
    Query();
    return localTime;
}

engine::DateTime ServerTimeManager::GetCachedUtcTime() {
    // Only the first call can block. Later ones return the last reading unchanged, however old,
    // until something else queries.
    if (utcTime.IsZero()) Query();
    return utcTime;
}

// 1.9 s after the epoch gives 1, 1.9 s before it gives -1.
std::int64_t ServerTimeManager::GenerateTimestamp(engine::DateTime value) {
    // Whole seconds, the fraction dropped towards zero.
    return (value.ticks - Epoch.ticks) / engine::DateTime::TicksPerSecond;
}

engine::DateTime ServerTimeManager::ConvertTimestampToUTC(std::int64_t seconds) {
    return engine::DateTime::FromUnixSeconds(seconds);
}

engine::DateTime ServerTimeManager::ConvertTimestampToLocal(std::int64_t seconds) {
    return ToLocal(ConvertTimestampToUTC(seconds));
}

std::int64_t ServerTimeManager::GetTimeDifferenceFromTimestamp(const std::string& timestamp1,
                                                               const std::string& timestamp2) {
    // Positive when the second stamp is later: "100" and "160" give 60 seconds' worth of ticks.
    return ConvertTimestampToUTC(ParseStamp(timestamp2)).ticks - ConvertTimestampToUTC(ParseStamp(timestamp1)).ticks;
}

// Reverses the low four bytes and drops the upper 32 bits: 0x12345678 becomes 0x78563412.
std::uint32_t ServerTimeManager::SwapEndianness(std::uint64_t x) {
    auto low = static_cast<std::uint32_t>(x);
    return ((low & 0x000000FFu) << 24) | ((low & 0x0000FF00u) << 8) | ((low & 0x00FF0000u) >> 8) |
           ((low & 0xFF000000u) >> 24);
}

}  // namespace vellora
