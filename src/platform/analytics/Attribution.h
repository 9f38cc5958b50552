#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };

enum class AttributionLogLevel {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7,
};

// How the attribution SDK is started. The app token is a secret of the app: the SDK keeps it, never records it.
struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    std::string urlStrategy;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
    // Receives a deferred deep link, on the main thread.
    std::function<void(const std::string&)> deferredDeeplinkCallback;
};

// One tracked event. Event tokens are secrets of the app like the app token.
struct AttributionEvent {
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<double> revenue;
    std::string currency;  // of the revenue
    std::string transactionId;  // empty: none
};

// The attribution SDK.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace platform
