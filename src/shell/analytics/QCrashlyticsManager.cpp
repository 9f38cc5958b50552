/*
 * Forwards events to the app-analytics SDK once its dependency check has succeeded. Init starts
 * the check, and its answer sets the flag that SendEvent tests. SendEvent turns the event number
 * into its wire name, then drops the event, sends the name alone, or sends it with the parameters
 * that ToParameters has converted.
 */
#include "shell/analytics/QCrashlyticsManager.h"

#include <thread>
#include <type_traits>
#include <utility>

#include "engine/Dispatcher.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "shell/analytics/QAnalyticsConstants.h"

namespace vellora {

QCrashlyticsManager::QCrashlyticsManager(std::shared_ptr<platform::AppAnalytics> sdk) : sdk_(std::move(sdk)) {}

void QCrashlyticsManager::Init() {
    // Init has to be called on the main thread, because the caller's thread id is what the answer
    // is compared with.
    const std::thread::id mainThread = std::this_thread::get_id();
    // Made here, on the main thread: an answer from another thread only copies it into the dispatcher.
    auto onCheck = engine::Guard(*this, [this](platform::DependencyStatus status) { OnDependencyCheck(status); });
    sdk_->CheckAndFixDependencies([onCheck, mainThread](platform::DependencyStatus status) mutable {
        // An answer already on the main thread takes effect at once, without waiting for the
        // dispatcher.
        if (std::this_thread::get_id() == mainThread) {
            onCheck(status);
            return;
        }
        engine::Dispatcher::Post([onCheck, status]() mutable { onCheck(status); });
    });
}

void QCrashlyticsManager::OnDependencyCheck(platform::DependencyStatus status) {
    if (status == platform::DependencyStatus::Available) {
        // The default app is requested before the flag is raised, so SendEvent logs nothing ahead
        // of it.
        sdk_->DefaultApp();
        isDependencyResolved_ = true;
        return;
    }
    isDependencyResolved_ = false;
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       platform::DependencyStatusName(status));
}

void QCrashlyticsManager::SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) {
    // Set before the check below, because the warning also quotes the name.
    eventName = QAnalyticsConstants::GetEventName(static_cast<int>(event));
    if (!isDependencyResolved_) {
        engine::Log::Warning("Can't log event: " + eventName +
                             " to firebase because dependencies are not resolved yet!");
        return;
    }
    // Only a null map sends the bare name; a map that is present but empty goes through the other
    // overload with an empty list.
    if (!parameters) {
        sdk_->LogEvent(eventName);
        return;
    }
    sdk_->LogEvent(eventName, ToParameters(*parameters));
}

std::vector<platform::AppAnalyticsParameter> QCrashlyticsManager::ToParameters(const AnalyticsParameters& parameters) {
    std::vector<platform::AppAnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        // The zero is a placeholder; each branch of the visitor overwrites it.
        platform::AppAnalyticsParameter parameter{name, std::int64_t{0}};
        std::visit(
            [&parameter](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The types are compared exactly, so a bool does not slip in here as 0 or 1 but
                // reaches its own branch.
                if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                    parameter.value = static_cast<std::int64_t>(v);
                } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    parameter.value = static_cast<double>(v);
                } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                    // Sent as text because the upper half of the unsigned range does not fit a
                    // signed 64-bit integer, 18446744073709551615 for example.
                    parameter.value = std::to_string(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    parameter.value = std::string(v ? "True" : "False");
                } else if constexpr (std::is_same_v<T, std::string>) {
                    parameter.value = v;
                } else {
                    // An enumeration value reads as its name; a number that names no value, as the number.
                    parameter.value = v.name.empty() ? std::to_string(v.number) : v.name;
                }
            },
            value);
        converted.push_back(std::move(parameter));
    }
    return converted;
}

}  // namespace vellora
