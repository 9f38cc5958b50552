#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/analytics/Attribution.h"

namespace vellora {

// The game's attribution component: starts the attribution service (when so set, as it starts) and tracks
// events by token. One exists at a time. Its tokens are secrets of the app, read from the configuration and
// never logged.
class AdjustManager : public engine::Component {
public:
    enum class AdjustEnvironmentEx { Sandbox = 0, Production = 1, Auto = 2 };
    using LogLevel = platform::AttributionLogLevel;

    // Configuration keys of the app's tokens.
    static constexpr const char* AppTokenKey = "attribution.appToken";
    static constexpr const char* RevenueTokenKey = "attribution.revenueToken";
    static constexpr const char* DefaultRevenueToken = "q3xkt7";

    explicit AdjustManager(std::shared_ptr<platform::Attribution> service);

    bool initializeAdjustOnStart = false;
    bool eventBuffering = false;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    std::string appToken;  // from the configuration; empty when none is configured
    LogLevel logLevel = LogLevel::Info;
    AdjustEnvironmentEx adjustEnvironment = AdjustEnvironmentEx::Auto;

    // Null when none exists.
    static AdjustManager* Instance() { return instance_.Get(); }

    // Starts the service, at most once per run.
    void Init();
    // Auto: sandbox in debug builds, production otherwise.
    static platform::AttributionEnvironment GetAdjustEnvironment(AdjustEnvironmentEx environment);

    // Nothing for an empty token.
    void SendEvent(const std::string& eventToken);
    void SendEvent(const std::string& eventToken, const std::vector<std::pair<std::string, std::string>>& eventData);
    // An empty token tracks under the configured revenue token; an empty transaction id sends none.
    void SendRevenueEvent(float price, const std::string& currency, const std::string& transactionId,
                          const std::string& eventToken);
    void DeferredDeeplinkCallback(const std::string& deeplinkURL);

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<platform::Attribution> service_;
    bool _initialized = false;

    static inline engine::Ref<AdjustManager> instance_;
};

}  // namespace vellora
