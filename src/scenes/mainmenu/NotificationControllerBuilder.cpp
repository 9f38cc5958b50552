/*
 * Adds the notification listener to the services node and points it at the player's data and the
 * avatar icons, both of which stay owned by the game data assets.
 */
#include "scenes/mainmenu/NotificationControllerBuilder.h"

#include "engine/Node.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/notifications/NotificationController.h"

namespace vellora {

NotificationController& NotificationControllerBuilder::Build(engine::Node& services) {
    auto& controller = services.AddComponent<NotificationController>();
    controller.playerData = &GameDataAssets::PlayerData();
    controller.avatarIcons = &GameDataAssets::AvatarIcons();
    return controller;
}

}  // namespace vellora
