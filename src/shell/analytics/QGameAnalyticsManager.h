#pragma once
#include <memory>

#include "engine/Component.h"
#include "platform/analytics/GameAnalytics.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// Slot GAME_ANALYTICS: the game-analytics SDK, which receives the resource events only.
class QGameAnalyticsManager : public engine::Component, public IAnalyticsManageable {
public:
    explicit QGameAnalyticsManager(std::shared_ptr<platform::GameAnalytics> sdk);

    void Init() override;
    // NEW_RESOURCE_EVENT becomes a resource event from "flowType", "currency", "amount", "itemType" and
    // "itemId"; a map that lacks one of them, or holds one of another kind, is logged and not sent.
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override;

private:
    std::shared_ptr<platform::GameAnalytics> sdk_;
};

}  // namespace vellora
