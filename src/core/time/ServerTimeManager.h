#pragma once
#include <string_view>
#include <cstdint>
#include <memory>
#include <string>

#include "core/singletons/PersistentSingleton.h"
#include "engine/DateTime.h"
#include "platform/net/NTPServer.h"
#include "platform/net/SntpClient.h"

namespace vellora {

// Network time for the stamps that must not depend on the device clock. Every query is one blocking SNTP
// exchange; when the server cannot be reached the device's UTC clock stands in, silently.
class ServerTimeManager : public PersistentSingleton<ServerTimeManager> {
public:
    using NTPServer = platform::NTPServer;

    static constexpr std::string_view TypeName = "ServerTimeManager";
    static const engine::DateTime Epoch;

    NTPServer timeServer = NTPServer::google;
    std::string currentNtpServer;
    std::int64_t timestamp = 0;
    engine::DateTime utcTime;
    engine::DateTime localTime;

    ServerTimeManager();

    std::string GetTimestamp();
    engine::DateTime GetUtcTime();
    engine::DateTime GetLocalTime();
    engine::DateTime GetCachedUtcTime();

    static std::int64_t GenerateTimestamp(engine::DateTime value);
    static engine::DateTime ConvertTimestampToUTC(std::int64_t timestamp);
    static engine::DateTime ConvertTimestampToLocal(std::int64_t timestamp);
    // The date of `timestamp2` minus the date of `timestamp1`, in ticks. Throws std::invalid_argument for a
    // text that is not a signed decimal number, std::out_of_range for one no date can hold.
    static std::int64_t GetTimeDifferenceFromTimestamp(const std::string& timestamp1, const std::string& timestamp2);
    static std::uint32_t SwapEndianness(std::uint64_t x);

    // The exchange to use (tests put a fake peer behind it).
    void SetClient(std::shared_ptr<const platform::SntpClient> client) { client_ = std::move(client); }
    // Exchanges run so far.
    int QueryCount() const { return queries_; }

protected:
    void Start() override;

private:
    void Query();

    std::shared_ptr<const platform::SntpClient> client_;
    int queries_ = 0;
};

}  // namespace vellora
