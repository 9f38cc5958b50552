/*
 * Feeds the attribution service from one registered component. Awake claims the shared instance_,
 * Start may then call Init, and Init turns the public fields into one configuration for the
 * service. The send methods build an event and pass it straight on without starting the service
 * themselves. Field changes made after Init no longer reach the service, because the configuration
 * is built only there.
 */
#include "shell/analytics/AdjustManager.h"

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"

namespace vellora {

AdjustManager::AdjustManager(std::shared_ptr<platform::Attribution> service)
    : appToken(platform::Configuration::GetString(AppTokenKey, "")), service_(std::move(service)) {}

void AdjustManager::Awake() {
    // A second component logs an error and has its whole node destroyed, and instance_ keeps
    // pointing at the first.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Error("AdjustManager already exists!");
        engine::Engine::Current().Destroy(GetNode());
        return;
    }
    instance_ = this;
}

void AdjustManager::Start() {
    // The instance check keeps a rejected duplicate from starting the service a second time.
    if (instance_.Get() == this && initializeAdjustOnStart) Init();
}

platform::AttributionEnvironment AdjustManager::GetAdjustEnvironment(AdjustEnvironmentEx environment) {
    switch (environment) {
        case AdjustEnvironmentEx::Sandbox: return platform::AttributionEnvironment::Sandbox;
        case AdjustEnvironmentEx::Production: return platform::AttributionEnvironment::Production;
        // Auto leaves the switch so that the build decides: with NDEBUG defined the result is
        // Production, without it Sandbox.
        case AdjustEnvironmentEx::Auto: break;
    }
#ifdef NDEBUG
    return platform::AttributionEnvironment::Production;
#else
    return platform::AttributionEnvironment::Sandbox;
#endif
}

void AdjustManager::Init() {
    if (_initialized) {
        engine::Log::Warning("Adjust is already initialized!");
        return;
    }
    // Set before the service starts, so a further call on this component ends at the warning
    // above.
    _initialized = true;
    platform::AttributionConfig config;
    config.appToken = appToken;
    config.environment = GetAdjustEnvironment(adjustEnvironment);
    config.allowSuppressLogLevel = logLevel == LogLevel::Suppress;
    config.logLevel = logLevel;
    config.urlStrategy = "india";
    config.sendInBackground = sendInBackground;
    config.eventBuffering = eventBuffering;
    config.launchDeferredDeeplink = launchDeferredDeeplink;
    config.deferredDeeplinkCallback =
        engine::Guard(*this, [this](const std::string& url) { DeferredDeeplinkCallback(url); });
    service_->Start(config);
}

void AdjustManager::SendEvent(const std::string& eventToken) { SendEvent(eventToken, {}); }

void AdjustManager::SendEvent(const std::string& eventToken,
                              const std::vector<std::pair<std::string, std::string>>& eventData) {
    // An empty token is dropped here, whereas SendRevenueEvent replaces one with a fallback.
    if (eventToken.empty()) return;
    platform::AttributionEvent event;
    event.eventToken = eventToken;
    event.callbackParameters = eventData;
    service_->TrackEvent(event);
}

void AdjustManager::SendRevenueEvent(float price, const std::string& currency, const std::string& transactionId,
                                     const std::string& eventToken) {
    platform::AttributionEvent event;
    // The token is picked in three steps: the caller's, then the configured one, then
    // DefaultRevenueToken when the configuration has no entry.
    event.eventToken =
        eventToken.empty() ? platform::Configuration::GetString(RevenueTokenKey, DefaultRevenueToken) : eventToken;
    event.revenue = price;
    event.currency = currency;
    event.transactionId = transactionId;
    service_->TrackEvent(event);
}

void AdjustManager::DeferredDeeplinkCallback(const std::string& deeplinkURL) {
    engine::Log::Debug("Called deeplink with url: " + deeplinkURL);
}

}  // namespace vellora
