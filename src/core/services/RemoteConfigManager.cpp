/*
 * Fetches the remote configuration and publishes it to the rest of the game. Fetching needs both a
 * started component and a service, which may come in either order; whichever comes second triggers
 * it. Answers arrive through a subscription: usable values are stored and announced, while
 * defaults schedule another fetch.
 */
#include "core/services/RemoteConfigManager.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace vellora {

namespace {


nlohmann::json ToJson(const RemoteConfigManager::UserAttributes& attributes) {
    return {{"level", attributes.level}, {"verified", attributes.verified}};
}

nlohmann::json ToJson(const RemoteConfigManager::AppAttributes& attributes) {
    return {{"development", attributes.development}};
}

}  // namespace



void RemoteConfigManager::Start() {
    if (IsRegisteredInstance()) Init();
}


void RemoteConfigManager::SetService(std::shared_ptr<platform::RemoteConfig> service) {
    // Dropped first, so answers from the previous service no longer reach this component.
    fetchCompleted_.Reset();
    service_ = std::move(service);
    if (initRequested_) Init();
}

void RemoteConfigManager::Init() {
    // Set even without a service, so that a later SetService knows to run Init.
    initRequested_ = true;
    if (!service_) return;
    // Subscribed before fetching, so an answer that comes at once is not missed.
    fetchCompleted_ =
        service_->FetchCompleted().Subscribe([this](platform::ConfigOrigin origin) { ApplyRemoteSettings(origin); });
    Fetch();
}

void RemoteConfigManager::Fetch() { service_->FetchConfigs(ToJson(UserAttributes{}), ToJson(AppAttributes{})); }

void RemoteConfigManager::ApplyRemoteSettings(platform::ConfigOrigin configResponse) {
    switch (configResponse) {
        case platform::ConfigOrigin::Remote:
        case platform::ConfigOrigin::Cached:
            engine::Log::Debug(configResponse == platform::ConfigOrigin::Remote
                                   ? "[RemoteConfig Debug] Using Remote values"
                                   : "[RemoteConfig Debug] Using cached values");
            remoteContentLoaded = true;
            // Stored before the event, because listeners read Config when they are called.
            Config = service_ ? service_->Config() : platform::AppConfig();
            RemoteConfigLoaded.Invoke();
            break;
        case platform::ConfigOrigin::Default:
            remoteContentLoaded = false;
            engine::Log::Debug("[RemoteConfig Debug] No settings loaded");
            // Config keeps what it held; ask again later rather than leave the start-up waiting for the rest of
            // the run.
            if (service_ && !retryPending_) {
                retryPending_ = true;
                StartRoutine(RetryAfterInterval());
            }
            RemoteConfigDefaultsOnly.Invoke();
            break;
        default: break;
    }
}

void RemoteConfigManager::FetchAgain() {
    if (service_) Fetch();
}

engine::Routine RemoteConfigManager::RetryAfterInterval() {
    // Real time, so pausing or slowing the game does not hold up the retry.
    co_await engine::WaitForSecondsRealtime{RetryIntervalSeconds};
    // Cleared before the fetch, so another answer of defaults can schedule the next retry.
    retryPending_ = false;
    if (service_) Fetch();
}

}  // namespace vellora
