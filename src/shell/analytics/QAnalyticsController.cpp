#include "shell/analytics/QAnalyticsController.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "shell/analytics/QAnalyticsConstants.h"

namespace vellora {

QAnalyticsController* QAnalyticsController::Instance() {
    if (!instance_) {
        engine::Log::Error("AnalyticsManager not initialized!!");
        return nullptr;
    }
    return instance_.Get();
}

void QAnalyticsController::Awake() {
    engine::Engine& running = engine::Engine::Current();
    if (instance_ && instance_.Get() != this) {
        running.Destroy(static_cast<engine::Component&>(*this));
        return;
    }
    instance_ = this;
    running.Scenes().DontDestroyOnLoad(GetNode());
}

void QAnalyticsController::Start() {
    // A second controller is on its way out and leaves the adapters to the first.
    if (instance_.Get() == this) InitManagers();
}

void QAnalyticsController::InitManagers() {
    // Also reached by a send made before this controller's first frame, so that every adapter is prepared
    // before it receives an event.
    if (managersInitialised_) return;
    managersInitialised_ = true;
    for (std::size_t slot = 0; slot < analyticsManagers.size(); ++slot) {
        auto* manager = dynamic_cast<IAnalyticsManageable*>(analyticsManagers[slot].Get());
        if (!manager) continue;
        // One adapter that cannot start must not keep the others from starting.
        try {
            manager->Init();
        } catch (const std::exception& failure) {
            engine::Log::Error("[QAnalytics]: Init of the analytics manager in slot " + std::to_string(slot) +
                               " failed: " + failure.what());
        }
    }
}

void QAnalyticsController::SendEvent(ANALYTICS_EVENTS event, std::optional<AnalyticsParameters> parameters) {
    if (!QAnalyticsProjectSetting::UseAnalytics()) return;
    const int index = static_cast<int>(event);
    const QAnalyticsEvent* settings = eventSettings ? eventSettings->GetAnalyticsEvent(index) : nullptr;
    if (!settings || index >= QAnalyticsConstants::NoOfEvents()) {
        engine::Log::Error("[QAnalytics]: Array out of bound! check analytics settings!");
        return;
    }
    InitManagers();
    std::shared_ptr<const AnalyticsParameters> shared;
    if (parameters) shared = std::make_shared<const AnalyticsParameters>(std::move(*parameters));
    // The fan-out takes the service list as it is now; a later change of the settings does not reach it.
    StartRoutine(FanOut(event, std::move(shared), settings->sendEventTo));
}

engine::Routine QAnalyticsController::FanOut(ANALYTICS_EVENTS event,
                                             std::shared_ptr<const AnalyticsParameters> parameters,
                                             std::vector<ANALYTICS_SERVICE> services) {
    for (ANALYTICS_SERVICE service : services) {
        const int slot = static_cast<int>(service);
        if (!projectSetting || !projectSetting->IsServiceActive(slot)) continue;
        if (slot >= static_cast<int>(analyticsManagers.size())) {
            engine::Log::Error("[QAnalytics]: Array out of bound! check analyticsManagers array!");
            co_return;
        }
        auto* manager = dynamic_cast<IAnalyticsManageable*>(analyticsManagers[static_cast<std::size_t>(slot)].Get());
        if (!manager) {
            // An empty slot, or an adapter that has been destroyed: the services after it still receive the event.
            engine::Log::Error("[QAnalytics]: No analytics manager in slot " + std::to_string(slot) + "!");
            continue;
        }
        manager->SendEvent(event, parameters.get());
        co_await engine::NextFrame{};
    }
}

void QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE flowType, const std::string& currency, float amount,
                                             const std::string& itemType, const std::string& itemId) {
    QAnalyticsController* controller = Instance();
    if (!controller) return;
    controller->SendEvent(ANALYTICS_EVENTS::NEW_RESOURCE_EVENT, AnalyticsParameters{
                                                                    {"flowType", ToAnalyticsValue(flowType)},
                                                                    {"currency", currency},
                                                                    {"amount", amount},
                                                                    {"itemType", itemType},
                                                                    {"itemId", itemId},
                                                                });
}

void QAnalyticsController::SendApplicationQuitEvent() {
    if (QAnalyticsController* controller = Instance()) controller->SendEvent(ANALYTICS_EVENTS::APPLICATION_QUIT);
}

void QAnalyticsController::DisableAnalytics() { QAnalyticsProjectSetting::SetUseAnalytics(false); }

}  // namespace vellora
