#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/notifications/NotificationScrollViewAdapter.h"

namespace vellora {

// The panel "NotificationPanel": the list of notifications, reloaded whenever the panel shows, a clear-all
// button that marks every listed one "read", and back to the screen it was opened from.
class NotificationPanelManager : public engine::Component {
public:
    using PanelType = VLNavigationSystem::PanelType;

    // Where back leads; the screens that open the panel set it first.
    static inline PanelType LastPanel = PanelType::ProfilePanel;

    engine::Ref<NotificationScrollViewAdapter> scrollViewAdapter;
    engine::Ref<engine::Button> clearAllButton;

    void BackButtonClicked();
    void MarkAllNotificationAsRead();
    void RefreshNotifications();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription fetched_;
};

}  // namespace vellora
