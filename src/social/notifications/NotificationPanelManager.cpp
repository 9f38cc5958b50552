/*
 * Ties the clear-all button to the notification list: each page the list reports as answered
 * decides whether the button can be pressed, and a successful mark-as-read reloads the list.
 */
#include "social/notifications/NotificationPanelManager.h"

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"

namespace vellora {

void NotificationPanelManager::OnEnable() {
    // Subscribed before the refresh below, so the first answer cannot slip past the button.
    if (scrollViewAdapter) {
        fetched_ = scrollViewAdapter->OnNotificationsFetched.Subscribe([this](bool any) {
            if (clearAllButton) clearAllButton->SetInteractable(any);
        });
    }
    RefreshNotifications();
}

void NotificationPanelManager::OnDisable() { fetched_ = {}; }

void NotificationPanelManager::BackButtonClicked() {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) navigation->ShowPanel(LastPanel);
}

void NotificationPanelManager::MarkAllNotificationAsRead() {
    if (!scrollViewAdapter) return;
    // Covers just the pages loaded so far.
    GetSocialManager::Instance().SetNotificationAsRead(scrollViewAdapter->GetNotificationIds(), false,
                                                       engine::Guard(*this, [this] { RefreshNotifications(); }), {});
}

void NotificationPanelManager::RefreshNotifications() {
    if (scrollViewAdapter) scrollViewAdapter->RefreshNotifications();
}

}  // namespace vellora
