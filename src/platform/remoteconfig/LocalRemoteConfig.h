#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

// The remote-configuration service on this machine. Its remote values are a JSON object of settings in a file
// of the local services (beside services.db), which a person may edit; a missing file is a service with no
// settings. Every answer with remote values is copied into the device folder, and a fetch that fails (an
// unreadable services file, or one failed on purpose) answers with that copy, or with no values at all when the
// device never got one.
class LocalRemoteConfig : public RemoteConfig, public engine::Object {
public:
    static constexpr const char* CacheFileName = "remoteconfig-cache.json";

    LocalRemoteConfig(std::filesystem::path servicesFile, std::filesystem::path deviceFolder);
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    const AppConfig& Config() const override { return config_; }

    // Test control.
    struct FetchCall {
        nlohmann::json userAttributes;
        nlohmann::json appAttributes;
        std::int64_t frame = 0;
        std::int64_t utcTicks = 0;  // engine clock at the call
    };
    const std::vector<FetchCall>& Calls() const { return calls_; }
    // The next `count` fetches fail as if the service could not be reached.
    void FailNextFetches(int count) { failuresLeft_ = count; }
    // Answers arrive no earlier than this many frames after the fetch (at least one) and this many seconds of
    // the engine clock.
    void SetLatencyFrames(int frames) { latencyFrames_ = frames; }
    void SetLatencySeconds(double seconds) { latencySeconds_ = seconds; }
    // While holding, answers wait until released (each at the next frame, in any order) or dropped (lost).
    void SetHoldAnswers(bool hold) { holdAnswers_ = hold; }
    std::size_t HeldAnswers() const { return held_.size(); }
    void ReleaseHeldAnswer(std::size_t index);
    void DropHeldAnswers() { held_.clear(); }

private:
    struct Answer {
        bool failed = false;
    };

    void Schedule(Answer answer);
    void Deliver(Answer answer);

    std::filesystem::path servicesFile_;
    std::filesystem::path cacheFile_;
    AppConfig config_;

    std::vector<FetchCall> calls_;
    int failuresLeft_ = 0;
    int latencyFrames_ = 1;
    double latencySeconds_ = 0.0;
    bool holdAnswers_ = false;
    std::vector<Answer> held_;
};

}  // namespace platform
