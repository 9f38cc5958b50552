/*
 * Declares a recorder of app-event calls whose initialised state changes only in a function posted
 * by Initialize. Calls and File expose what was logged.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/analytics/FacebookAppEvents.h"

namespace platform {

// Records the calls in the device folder. Initialisation completes at the next frame.
class LocalFacebookAppEvents : public FacebookAppEvents, public engine::Object {
public:
    static constexpr const char* FileName = "facebook.jsonl";

    // Records go to `deviceFolder`/analytics/.
    explicit LocalFacebookAppEvents(const std::filesystem::path& deviceFolder);

    // Still false when Initialize returns; it turns true once the posted function has run, and
    // nothing here sets it back.
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override;
    // Accepted before initialisation too. An empty valueToSum or null parameters mean the event
    // has none.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParameters* parameters) override;

    std::vector<AnalyticsCall> Calls() const { return log_.Calls(); }
    const std::filesystem::path& File() const { return log_.File(); }

private:
    AnalyticsCallLog log_;
    bool initialized_ = false;
};

}  // namespace platform
