#pragma once
#include "engine/Component.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// A placeholder adapter for the attribution service; it belongs in no slot of the controller. Init throws
// std::logic_error (not implemented); SendEvent does nothing.
class QAdjustManager : public engine::Component, public IAnalyticsManageable {
public:
    void Init() override;
    void SendEvent(ANALYTICS_EVENTS, const AnalyticsParameters*) override {}
};

}  // namespace vellora
