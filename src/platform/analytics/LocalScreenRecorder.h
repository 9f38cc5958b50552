#pragma once
#include <filesystem>
#include <vector>

#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/analytics/ScreenRecorder.h"

namespace platform {

// Records nothing of the screen, only the calls, in the device folder.
class LocalScreenRecorder : public ScreenRecorder {
public:
    static constexpr const char* FileName = "screenrecorder.jsonl";

    // Records go to `deviceFolder`/analytics/.
    explicit LocalScreenRecorder(const std::filesystem::path& deviceFolder);

    void EnableCrashReportLink() override;
    void CustomEvent(const std::string& name) override;

    std::vector<AnalyticsCall> Calls() const { return log_.Calls(); }
    const std::filesystem::path& File() const { return log_.File(); }

private:
    AnalyticsCallLog log_;
};

}  // namespace platform
