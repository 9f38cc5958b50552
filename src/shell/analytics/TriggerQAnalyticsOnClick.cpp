/*
 * Sends a configured event when the button on the same node is clicked. Awake finds the button,
 * Start subscribes to it, and OnDestroy drops the subscription, whose callback holds a raw pointer
 * to this component.
 */
#include "shell/analytics/TriggerQAnalyticsOnClick.h"

#include "engine/Node.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

// The button and subscription start out empty in the copy, since the source's callback captures
// the source.
TriggerQAnalyticsOnClick::TriggerQAnalyticsOnClick(const TriggerQAnalyticsOnClick& other)
    : engine::Component(other), analyticsEvent(other.analyticsEvent) {}

void TriggerQAnalyticsOnClick::Awake() { button = GetNode().GetComponent<engine::Button>(); }

void TriggerQAnalyticsOnClick::Start() {
    if (button) clickListener = button->onClick.Subscribe([this] { TriggerAnalyticsEvent(); });
}

void TriggerQAnalyticsOnClick::OnDestroy() { clickListener.Reset(); }

void TriggerQAnalyticsOnClick::TriggerAnalyticsEvent() const {
    if (QAnalyticsController* controller = QAnalyticsController::Instance()) controller->SendEvent(analyticsEvent);
}

}  // namespace vellora
