/*
 * Answers the region question from the configuration. Each question goes to the request control
 * with one function that works out the answer and another that logs a failure.
 */
#include "platform/mobile/RegionStatus.h"

#include <string>

#include "engine/Log.h"
#include "platform/config/Configuration.h"

namespace platform {

std::optional<EEARegionStatus> RegionStatus::Parse(std::string_view name) {
    if (name == "Unknown") return EEARegionStatus::Unknown;
    if (name == "InEEA") return EEARegionStatus::InEEA;
    if (name == "NotInEEA") return EEARegionStatus::NotInEEA;
    return std::nullopt;
}

void RegionStatus::CheckEEARegionStatus(Answered onAnswer) {
    // The configuration is read when the control runs this function, not while it is being built.
    auto serve = [onAnswer = std::move(onAnswer)]() -> std::function<void()> {
        const std::string configured = Configuration::GetString(ConfigKey, "Unknown");
        auto status = Parse(configured);
        // An absent key reads as "Unknown", which parses and logs nothing. The comparison is
        // exact, so a text such as "ineea" ends up here.
        if (!status) {
            engine::Log::Warning(std::string("The configured ") + ConfigKey +
                                 " is none of Unknown, InEEA, NotInEEA; the region counts as unknown");
        }
        return Answer(onAnswer, status.value_or(EEARegionStatus::Unknown));
    };
    control_.Submit("CheckEEARegionStatus", {}, serve, [](const RequestFailure& failure) {
        engine::Log::Warning("The region status could not be asked: " + failure.message);
    });
}

}  // namespace platform
