#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"

namespace vellora {

// Placed on a button: each click sends `analyticsEvent` without parameters.
class TriggerQAnalyticsOnClick : public engine::Component {
public:
    TriggerQAnalyticsOnClick() = default;
    // A copy keeps the setting and wires itself to the button of its own object.
    TriggerQAnalyticsOnClick(const TriggerQAnalyticsOnClick& other);

    ANALYTICS_EVENTS analyticsEvent = ANALYTICS_EVENTS::TUTORIAL_BEGIN;

    void TriggerAnalyticsEvent() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button;
    engine::Subscription clickListener;
};

}  // namespace vellora
