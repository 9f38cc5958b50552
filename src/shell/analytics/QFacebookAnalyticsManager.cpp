#include "shell/analytics/QFacebookAnalyticsManager.h"

#include <utility>

#include "engine/Guard.h"
#include "engine/Object.h"
#include "shell/analytics/QAnalyticsConstants.h"

namespace vellora {

QFacebookAnalyticsManager::QFacebookAnalyticsManager(std::shared_ptr<platform::FacebookAppEvents> sdk)
    : sdk_(std::move(sdk)) {}

void QFacebookAnalyticsManager::Init() { Activate(); }

void QFacebookAnalyticsManager::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) Activate();
}

void QFacebookAnalyticsManager::Activate() {
    if (sdk_->IsInitialized()) {
        sdk_->ActivateApp();
        SendHeldEvents();
        return;
    }
    // One initialisation at a time: its completion activates the app.
    if (initialising_) return;
    initialising_ = true;
    sdk_->Initialize(engine::Guard(*this, [this] { OnInitialized(); }));
}

void QFacebookAnalyticsManager::OnInitialized() {
    initialising_ = false;
    sdk_->ActivateApp();
    SendHeldEvents();
}

void QFacebookAnalyticsManager::SendHeldEvents() {
    std::vector<HeldEvent> held = std::exchange(held_, {});
    for (const HeldEvent& event : held) LogAppEvent(event.name, event.parameters ? &*event.parameters : nullptr);
}

void QFacebookAnalyticsManager::SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) {
    eventName = QAnalyticsConstants::GetEventName(static_cast<int>(event));
    if (!sdk_->IsInitialized()) {
        held_.push_back({eventName, parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt});
        return;
    }
    // Held events go first, should the SDK have been initialised by another of its users meanwhile.
    SendHeldEvents();
    LogAppEvent(eventName, parameters);
}

void QFacebookAnalyticsManager::LogAppEvent(const std::string& name, const AnalyticsParameters* parameters) {
    // No value to sum; the SDK keeps its own copy of the map.
    sdk_->LogAppEvent(name, std::nullopt, parameters);
}

}  // namespace vellora
