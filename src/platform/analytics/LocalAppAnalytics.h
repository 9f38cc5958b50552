#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Object.h"
#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/analytics/AppAnalytics.h"

namespace platform {

// Records events in the device folder. The dependency check answers as scripted: by default Available at the
// next frame on the main thread.
class LocalAppAnalytics : public AppAnalytics, public engine::Object {
public:
    static constexpr const char* FileName = "app.jsonl";
    static constexpr const char* AppName = "[DEFAULT]";

    // How the answer of a dependency check is delivered.
    enum class Delivery {
        NextFrame,     // on the main thread at the next frame
        Held,          // when the test calls CompleteHeldChecks
        WorkerThread,  // at once, from a thread of its own
    };

    // Records go to `deviceFolder`/analytics/.
    explicit LocalAppAnalytics(const std::filesystem::path& deviceFolder);
    ~LocalAppAnalytics() override;
    LocalAppAnalytics(const LocalAppAnalytics&) = delete;
    LocalAppAnalytics& operator=(const LocalAppAnalytics&) = delete;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    std::string DefaultApp() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override;

    // Test control.
    std::vector<AnalyticsCall> Calls() const { return log_.Calls(); }
    const std::filesystem::path& File() const { return log_.File(); }
    // The answer and delivery of the checks that follow.
    void ScriptDependencyCheck(DependencyStatus status, Delivery delivery);
    std::size_t HeldChecks() const;
    // Answers the held checks now, on the calling thread.
    void CompleteHeldChecks();
    // Waits until every worker-thread answer has been given.
    void JoinWorkers();

private:
    struct Check {
        DependencyStatus status;
        std::function<void(DependencyStatus)> done;
    };

    AnalyticsCallLog log_;
    DependencyStatus status_ = DependencyStatus::Available;
    Delivery delivery_ = Delivery::NextFrame;
    mutable std::mutex mutex_;
    std::vector<Check> held_;
    std::vector<std::thread> workers_;
};

}  // namespace platform
