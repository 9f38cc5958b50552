/*
 * Fills the bar with the player's balances and unread count, and refreshes them while the bar is
 * enabled. OnEnable draws once and then subscribes, since the events only tell of later changes;
 * their payloads are ignored and serve as a signal to read again. Balances are read from
 * playerData directly, whereas the count comes back through a callback, so its requests are
 * numbered. OnDisable replaces the three subscriptions with empty ones.
 */
#include "social/topbar/TopBarManager.h"

#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "social/notifications/NotificationController.h"
#include "social/notifications/NotificationPanelManager.h"

namespace vellora {

void TopBarManager::OnEnable() {
    ShowBalances();
    if (notificationBadge && notificationCount) RequestUnreadCount();
    if (playerData) {
        credit_ = playerData->CreditAmountChanged.Subscribe([this](std::int32_t) { ShowBalances(); });
        premium_ = playerData->PremiumCreditAmountChanged.Subscribe([this](std::int32_t) { ShowBalances(); });
    }
    received_ = NotificationController::NewNotificationReceived.Subscribe(
        [this](const platform::SocialNotification&) {
            if (notificationBadge && notificationCount) RequestUnreadCount();
        });
}

void TopBarManager::OnDisable() {
    credit_ = {};
    premium_ = {};
    received_ = {};
}

void TopBarManager::ShowBalances() {
    if (!playerData) return;
    if (coinText) coinText->SetText(LargeNumberHelper::LargeNumberShortner(playerData->PremiumCurrency()));
    if (cashText) cashText->SetText(LargeNumberHelper::LargeNumberShortner(playerData->NormalCurrency()));
}

void TopBarManager::RequestUnreadCount() {
    // Counts asked for earlier may answer after this one; only the newest is shown.
    const std::uint64_t request = ++countRequest_;
    GetSocialManager::Instance().GetNotificationCount(engine::Guard(*this, [this, request](int count) {
        // Two notifications in a row make requests 1 and 2; if 2 answers first, 1 no longer equals
        // countRequest_ and is dropped. The badge parts are tested again because they may have
        // gone since the request was made.
        if (request != countRequest_ || !notificationBadge || !notificationCount) return;
        notificationCount->SetText(LargeNumberHelper::LargeNumberShortner(count));
        notificationBadge->SetActive(count > 0);
    }), {});
}

void TopBarManager::SearchForFriends() {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::SearchFriendPanel);
    }
}

void TopBarManager::ShowNotificationPanel(int panelNum) {
    // Set before ShowPanel, so the way back is already in place when the panel opens.
    NotificationPanelManager::LastPanel = static_cast<VLNavigationSystem::PanelType>(panelNum);
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::NotificationPanel);
    }
}

}  // namespace vellora
