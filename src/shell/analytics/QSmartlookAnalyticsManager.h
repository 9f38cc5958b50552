#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/analytics/ScreenRecorder.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// Slot SMARTLOOK: the screen recorder, which takes an event's name only.
class QSmartlookAnalyticsManager : public engine::Component, public IAnalyticsManageable {
public:
    explicit QSmartlookAnalyticsManager(std::shared_ptr<platform::ScreenRecorder> recorder);

    std::string eventName;  // the last wire name sent

    void Init() override { EnableCrashlyticsForSmartlook(); }
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override;

    // Links the recordings to the crash reports.
    void EnableCrashlyticsForSmartlook();

private:
    std::shared_ptr<platform::ScreenRecorder> recorder_;
};

}  // namespace vellora
