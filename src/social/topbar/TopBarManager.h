#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

class VLPlayerData;

// The bar at the top of the social screens: the player's two balances, a badge with the number of unread
// notifications, and the ways to the user search and to the notifications. While it shows it follows the
// balances and each notification received. Any of its parts may be absent on a given bar.
class TopBarManager : public engine::Component {
public:
    VLPlayerData* playerData = nullptr;
    engine::Ref<engine::Text> coinText;  // the premium currency
    engine::Ref<engine::Text> cashText;  // the coins
    engine::Ref<engine::Node> notificationBadge;
    engine::Ref<engine::Text> notificationCount;

    void SearchForFriends();
    // Opens the notifications, whose back then leads to `panelNum`.
    void ShowNotificationPanel(int panelNum);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBalances();
    void RequestUnreadCount();

    engine::Subscription credit_;
    engine::Subscription premium_;
    engine::Subscription received_;
    std::uint64_t countRequest_ = 0;
};

}  // namespace vellora
