#pragma once
#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "platform/remoteconfig/AppConfig.h"
#include "platform/remoteconfig/ConfigOrigin.h"

namespace platform {

// The remote-configuration service. A fetch is answered later on the main thread, never inside the call: the
// answer first puts the values it found in effect (fresh ones, else the device's copy of the last fresh ones,
// else none), then raises FetchCompleted with their origin.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Both attribute records are JSON objects describing the player and the application to the service.
    virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;

    // The values in effect; empty before the first answer and after an answer with defaults only.
    virtual const AppConfig& Config() const = 0;

    engine::Event<ConfigOrigin>& FetchCompleted() { return fetchCompleted_; }

private:
    engine::Event<ConfigOrigin> fetchCompleted_;
};

}  // namespace platform
