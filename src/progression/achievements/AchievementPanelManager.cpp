/*
 * Fills a panel header with the player's name, level and avatar and redraws it when one of them
 * changes. Start and OnEnable both subscribe through Listen, and OnDisable drops the
 * subscriptions. Start also draws once, so the header does not wait for the first event.
 */
#include "progression/achievements/AchievementPanelManager.h"

#include <algorithm>

#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Guard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellora {

void AchievementPanelManager::Start() {
    Listen();
    ShowPlayerData();
}

void AchievementPanelManager::OnEnable() { Listen(); }

void AchievementPanelManager::Listen() {
    // OnEnable and Start both come here; without the clearing, each change would redraw twice.
    subscriptions_.clear();
    VLPlayerData* data = playerData.Get();
    if (!data) return;
    auto show = [this] { return engine::Guard(*this, [this](auto&&...) { ShowPlayerData(); }); };
    subscriptions_.push_back(data->PlayerLevelChanged.Subscribe(show()));
    subscriptions_.push_back(data->AvatarChanged.Subscribe(show()));
    subscriptions_.push_back(data->UsernameChanged.Subscribe(show()));
}

void AchievementPanelManager::OnDisable() { subscriptions_.clear(); }

void AchievementPanelManager::ShowPlayerData() {
    if (!playerData) return;
    if (usernameText) usernameText->SetText(playerData->username());
    if (userLevelText) {
        // The shown level is held within 1 to 15: 0 shows as Level 1 and 20 as Level 15.
        userLevelText->SetText("Level " + std::to_string(std::clamp(playerData->PlayerLastLevel(), 1, 15)));
    }
    if (userAvatar && !Global::UserAvatar.empty()) userAvatar->SetArtFile(Global::UserAvatar);
}

}  // namespace vellora
