/*
 * Logs app-event calls and imitates an initialisation that finishes later. Initialize records at
 * once but leaves the flag and the callback to a posted function; the other calls do not wait for
 * it.
 */
#include "platform/analytics/LocalFacebookAppEvents.h"

#include <utility>

#include "engine/Dispatcher.h"
#include "engine/Guard.h"

namespace platform {

LocalFacebookAppEvents::LocalFacebookAppEvents(const std::filesystem::path& deviceFolder)
    : log_(deviceFolder / "analytics" / FileName) {}

void LocalFacebookAppEvents::Initialize(std::function<void()> done) {
    log_.Record("Initialize");
    engine::Dispatcher::Post(engine::Guard(*this, [this, done = std::move(done)] {
        // Set before done runs, so a callback that asks IsInitialized gets true.
        initialized_ = true;
        if (done) done();
    }));
}

// The flag is recorded as it stands at the call, which shows whether activation came before
// initialisation finished.
void LocalFacebookAppEvents::ActivateApp() { log_.Record("ActivateApp", {{"initialized", initialized_}}); }

void LocalFacebookAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                         const AnalyticsParameters* parameters) {
    nlohmann::ordered_json arguments = {{"name", name}};
    // No value is recorded as null, distinct from a value of 0.
    arguments["valueToSum"] = valueToSum ? AnalyticsCallLog::ValueJson(*valueToSum) : nullptr;
    arguments["parameters"] = parameters ? AnalyticsCallLog::ParametersJson(*parameters) : nullptr;
    log_.Record("LogAppEvent", std::move(arguments),
                parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt);
}

}  // namespace platform
