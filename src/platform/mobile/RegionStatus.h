#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/ServiceSlot.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// Whether the device is in the European Economic Area, as the mobile-services package tells it.
enum class EEARegionStatus {
    Unknown = 0,
    InEEA = 1,
    NotInEEA = 2,
};

// The mobile-services package's region status. On this machine the answer is the configuration's
// "mobile.region_status" ("Unknown", "InEEA" or "NotInEEA"; absent: "Unknown"), read when the question is
// asked; any other value is logged and answers Unknown. The answer comes later on the main thread, one frame
// after the call by default (see Control()), never inside it. Main thread only.
class RegionStatus : public engine::ServiceSlot<RegionStatus> {
public:
    static constexpr const char* ConfigKey = "mobile.region_status";
    using Answered = std::function<void(EEARegionStatus)>;

    void CheckEEARegionStatus(Answered onAnswer);

    // The status a name stands for; nothing for another text.
    static std::optional<EEARegionStatus> Parse(std::string_view name);

    // Records the questions (operation "CheckEEARegionStatus") and delays, holds or drops their answers; a
    // failure is logged and answers nothing.
    RequestControl& Control() { return control_; }

private:
    RequestControl control_;
};

}  // namespace platform
