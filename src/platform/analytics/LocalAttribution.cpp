/*
 * Writes attribution calls to a log in the device folder and keeps the full configs and events in
 * memory. Start and TrackEvent each store their argument first and then record a chosen set of its
 * fields. DeliverDeferredDeeplink uses the last stored config to find its callback.
 */
#include "platform/analytics/LocalAttribution.h"

#include "engine/Dispatcher.h"
#include "engine/Guard.h"

namespace platform {

namespace {

const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

}  // namespace

LocalAttribution::LocalAttribution(const std::filesystem::path& deviceFolder)
    : log_(deviceFolder / "analytics" / FileName) {}

void LocalAttribution::Start(const AttributionConfig& config) {
    configs_.push_back(config);
    // Fields are listed by hand, so a new field of the config stays out of the file until it is
    // added here.
    log_.Record("Start", {{"environment", EnvironmentName(config.environment)},
                          {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                          {"logLevel", static_cast<int>(config.logLevel)},
                          {"urlStrategy", config.urlStrategy},
                          {"sendInBackground", config.sendInBackground},
                          {"eventBuffering", config.eventBuffering},
                          {"launchDeferredDeeplink", config.launchDeferredDeeplink}});
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
    events_.push_back(event);
    // Made an object explicitly, so an event with no callback parameters records {} and not null.
    nlohmann::ordered_json callbackParameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters) callbackParameters[key] = value;
    nlohmann::ordered_json arguments = {{"callbackParameters", std::move(callbackParameters)}};
    // A missing revenue is recorded as null, which keeps it apart from a revenue of 0.
    arguments["revenue"] = event.revenue ? nlohmann::ordered_json(*event.revenue) : nullptr;
    arguments["currency"] = event.currency;
    arguments["transactionId"] = event.transactionId;
    log_.Record("TrackEvent", std::move(arguments));
}

void LocalAttribution::DeliverDeferredDeeplink(const std::string& url) {
    // Only the last start counts: if it had no callback, an earlier one is not used.
    if (configs_.empty() || !configs_.back().deferredDeeplinkCallback) return;
    // The callback and url are copied into the posted function, so a Start before it runs does not
    // change who gets the link.
    engine::Dispatcher::Post(
        engine::Guard(*this, [callback = configs_.back().deferredDeeplinkCallback, url] { callback(url); }));
}

}  // namespace platform
