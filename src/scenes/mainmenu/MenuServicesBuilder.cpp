#include "scenes/mainmenu/MenuServicesBuilder.h"

#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/PopupTemplatesBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"
#include "shell/popups/ComingSoonManager.h"
#include "shell/settings/RatingSystem.h"
#include "shell/settings/VLSettingsManager.h"

namespace vellora {

VLNavigationSystem& MenuServicesBuilder::BuildNavigation(engine::Scene& scene) {
    engine::Node& services = scene.CreateRoot(ServicesName);
    auto& navigation = services.AddComponent<VLNavigationSystem>();
    navigation.popUpName = PopupTemplatesBuilder::UploadPopupNames();
    return navigation;
}

void MenuServicesBuilder::Build(engine::Node& services, VLSettingsManager& settings) {
    services.AddComponent<ComingSoonManager>();
    services.AddComponent<LocalNotificationsSystem>().playerData = &GameDataAssets::PlayerData();
    services.AddComponent<RatingSystem>().SettingsManager = &settings;
}

}  // namespace vellora
