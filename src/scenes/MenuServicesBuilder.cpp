/*
 * Places the components that work behind the main menu in two steps. BuildNavigation creates the
 * services node early, and Build adds the rest once the settings manager exists. Components of the
 * scene go on that node. The channel notifications and the analytics get roots of their own that
 * are moved out of the scene's lifetime, after a search that stops a second menu load from making
 * duplicates.
 */
#include "scenes/MenuServicesBuilder.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "scenes/DeviceServices.h"
#include "core/VLPlayerData.h"
#include "scenes/GameDataAssets.h"
#include "scenes/PopupTemplatesBuilder.h"
#include "shell/ComingSoonManager.h"
#include "shell/InGameNotificationManager.h"
#include "shell/LocalNotificationSystem.h"
#include "shell/LocalNotificationsSystem.h"
#include "shell/QAnalyticsController.h"
#include "shell/QCrashlyticsManager.h"
#include "shell/QEngineAnalyticsManager.h"
#include "shell/QFacebookAnalyticsManager.h"
#include "shell/QGameAnalyticsManager.h"
#include "shell/QSmartlookAnalyticsManager.h"
#include "shell/RatingSystem.h"
#include "shell/SoundManager.h"
#include "shell/VLNavigationSystem.h"
#include "shell/VLSettingsManager.h"

namespace vellora {

VLNavigationSystem& MenuServicesBuilder::BuildNavigation(engine::Scene& scene) {
    engine::Node& services = scene.CreateRoot(ServicesName);
    auto& navigation = services.AddComponent<VLNavigationSystem>();
    // The list's order matters: the navigation's popup names and the registered templates both
    // come from UploadPopupNames.
    navigation.popUpName = PopupTemplatesBuilder::UploadPopupNames();
    return navigation;
}

void MenuServicesBuilder::Build(engine::Scene& scene, engine::Node& services, VLSettingsManager& settings) {
    services.AddComponent<ComingSoonManager>();
    services.AddComponent<LocalNotificationsSystem>().playerData = &GameDataAssets::PlayerData();
    services.AddComponent<RatingSystem>().SettingsManager = &settings;

    engine::Engine& running = engine::Engine::Current();
    // These live for the run, so they go straight to the scene of nodes that survive loads (where they would
    // move themselves as they wake); a later load finds them there.
    if (!running.FindObjectOfType<LocalNotificationSystem>(true)) {
        engine::Node& node = scene.CreateRoot("LocalNotificationSystem");
        node.AddComponent<LocalNotificationSystem>();
        running.Scenes().DontDestroyOnLoad(node);
    }
    // When no controller was placed, because no adapters were installed, this search fails again
    // on the next menu load and the placing is retried.
    if (!running.FindObjectOfType<QAnalyticsController>(true)) PlaceAnalytics(scene);
    // The returned objects are not needed here; the calls are made so that both exist from the
    // menu on.
    InGameNotificationManager::Instance();
    SoundManager::Instance();
}

void MenuServicesBuilder::PlaceAnalytics(engine::Scene& scene) {
    const AnalyticsServices& device = DeviceServices::Analytics();
    // One pointer answers for all five, since Install fills the set as a whole. Returning before
    // CreateRoot leaves no empty controller behind.
    if (!device.engineAnalytics) {
        engine::Log::Warning("No analytics services are installed on this device; analytics events go nowhere");
        return;
    }
    engine::Node& node = scene.CreateRoot("QAnalyticsController");
    // The managers share the controller's node, so the pointers stored in its list live and move
    // with it.
    auto& controller = node.AddComponent<QAnalyticsController>();
    // By ANALYTICS_SERVICE slot; BRX_ANALYTICS has no adapter.
    controller.analyticsManagers = {
        &node.AddComponent<QEngineAnalyticsManager>(device.engineAnalytics),
        &node.AddComponent<QCrashlyticsManager>(device.app),
        &node.AddComponent<QSmartlookAnalyticsManager>(device.screenRecorder),
        &node.AddComponent<QGameAnalyticsManager>(device.game),
        &node.AddComponent<QFacebookAnalyticsManager>(device.facebook),
        nullptr,
    };
    // Moving the node takes the controller and its managers along together.
    engine::Engine::Current().Scenes().DontDestroyOnLoad(node);
}

}  // namespace vellora
