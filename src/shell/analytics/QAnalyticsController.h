#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/analytics/ANALYTICS_SERVICE.h"
#include "shell/analytics/IAnalyticsManageable.h"
#include "shell/analytics/QAnalyticsEventSettings.h"
#include "shell/analytics/QAnalyticsProjectSetting.h"
#include "shell/analytics/RESOURCE_FLOW_TYPE.h"

namespace vellora {

// The game's one door to analytics: hands each event to the adapter of every active service its settings
// list, the first at once and each further one a frame later. Sending never blocks and never fails for the
// caller. One controller exists; it survives scene changes.
class QAnalyticsController : public engine::Component {
public:
    std::shared_ptr<QAnalyticsProjectSetting> projectSetting = std::make_shared<QAnalyticsProjectSetting>();
    std::shared_ptr<QAnalyticsEventSettings> eventSettings = std::make_shared<QAnalyticsEventSettings>();
    // The adapters by ANALYTICS_SERVICE slot: components that implement IAnalyticsManageable. A slot may be
    // empty (BRX_ANALYTICS has no adapter).
    std::vector<engine::Ref<engine::Component>> analyticsManagers;

    // The controller; when there is none, logs "AnalyticsManager not initialized!!" and returns null.
    static QAnalyticsController* Instance();

    // Starts the fan-out of `event`. The controller keeps its own copy of `parameters` for the whole fan-out,
    // so the caller's map may change or go as soon as this returns.
    void SendEvent(ANALYTICS_EVENTS event, std::optional<AnalyticsParameters> parameters = std::nullopt);

    // NEW_RESOURCE_EVENT with "flowType", "currency", "amount", "itemType", "itemId", in that order.
    static void SendResourceEvent(RESOURCE_FLOW_TYPE flowType, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId);
    // APPLICATION_QUIT without parameters; the app calls it as it quits.
    static void SendApplicationQuitEvent();
    // The player's opt-out: stores the consent off.
    static void DisableAnalytics();

protected:
    void Awake() override;
    void Start() override;

private:
    void InitManagers();
    engine::Routine FanOut(ANALYTICS_EVENTS event, std::shared_ptr<const AnalyticsParameters> parameters,
                           std::vector<ANALYTICS_SERVICE> services);

    bool managersInitialised_ = false;

    static inline engine::Ref<QAnalyticsController> instance_;
};

}  // namespace vellora
