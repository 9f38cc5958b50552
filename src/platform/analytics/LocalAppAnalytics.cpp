/*
 * Stands in for the app-analytics SDK by recording the calls it receives and answering dependency
 * checks as scripted. ScriptDependencyCheck sets the status and the delivery, and later checks are
 * answered on the dispatcher, on a worker thread, or when CompleteHeldChecks is called. mutex_
 * guards the script, the held checks and the worker list, while log_ does its own locking.
 */
#include "platform/analytics/LocalAppAnalytics.h"

#include <type_traits>
#include <utility>

#include "engine/Dispatcher.h"
#include "engine/Guard.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

LocalAppAnalytics::LocalAppAnalytics(const std::filesystem::path& deviceFolder)
    : log_(deviceFolder / "analytics" / FileName) {}

// A std::thread destroyed while still joinable terminates the program, so the workers are joined
// before the members go.
LocalAppAnalytics::~LocalAppAnalytics() { JoinWorkers(); }

void LocalAppAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    log_.Record("CheckAndFixDependencies");
    std::lock_guard lock(mutex_);
    // The status is fixed when the check is made: one held as UnavailableOther still answers that
    // after the script changes to Available.
    Check check{status_, std::move(done)};
    switch (delivery_) {
        case Delivery::NextFrame: {
            engine::Dispatcher::Post(engine::Guard(*this, [check] {
                if (check.done) check.done(check.status);
            }));
            break;
        }
        case Delivery::Held: held_.push_back(std::move(check)); break;
        case Delivery::WorkerThread:
            // The worker owns a copy of the check, so it does not depend on this object or on the
            // lock held here.
            workers_.emplace_back([check] {
                if (check.done) check.done(check.status);
            });
            break;
    }
}

std::string LocalAppAnalytics::DefaultApp() {
    log_.Record("DefaultApp");
    return AppName;
}

void LocalAppAnalytics::LogEvent(const std::string& name) { log_.Record("LogEvent", {{"name", name}}); }

void LocalAppAnalytics::LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& parameter : parameters) {
        nlohmann::ordered_json entry = {{"name", parameter.name}};
        std::visit(
            [&entry](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The key names the stored type, which keeps an integer 3
                // ({"name":"level","int64":3}) apart from a double 3. The array preserves order
                // and repeated names.
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    entry["int64"] = value;
                } else if constexpr (std::is_same_v<T, double>) {
                    entry["double"] = value;
                } else {
                    entry["text"] = value;
                }
            },
            parameter.value);
        list.push_back(std::move(entry));
    }
    log_.Record("LogEvent", {{"name", name}, {"parameters", std::move(list)}});
}

void LocalAppAnalytics::ScriptDependencyCheck(DependencyStatus status, Delivery delivery) {
    std::lock_guard lock(mutex_);
    // Both are set under one lock, so a check cannot pair the new status with the old delivery.
    status_ = status;
    delivery_ = delivery;
}

std::size_t LocalAppAnalytics::HeldChecks() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void LocalAppAnalytics::CompleteHeldChecks() {
    std::vector<Check> held;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock and answered without it, so a callback can start another check.
        // If that one is held too, it waits for the next call.
        held.swap(held_);
    }
    for (auto& check : held) {
        if (check.done) check.done(check.status);
    }
}

void LocalAppAnalytics::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        // Joining happens outside the lock, since a worker's callback may need mutex_ to finish.
        // The callback itself must not call this, as a thread cannot join itself.
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
}

}  // namespace platform
