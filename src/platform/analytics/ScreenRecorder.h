#pragma once
#include <string>

namespace platform {

// The screen-recording SDK.
class ScreenRecorder {
public:
    virtual ~ScreenRecorder() = default;

    // Links the recordings to the crash reports of the app-analytics SDK.
    virtual void EnableCrashReportLink() = 0;
    // An event by name only; the recorder takes no parameters.
    virtual void CustomEvent(const std::string& name) = 0;
};

}  // namespace platform
