/*
 * Puts the welcome scene together from separately built layers, panels and services. The tutorial
 * overlay comes first and the services root last, when the views are already registered. Views are
 * built hidden under one screen node and registered under their node names. The start-up gate gets
 * its player data, tutorial and music at the end.
 */
#include "scenes/welcome/WelcomeSceneBuilder.h"

#include <string>

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/ChangeCanvasOrder.h"
#include "account/gate/GameAnalyticsInit.h"
#include "account/gate/Typingmusic.h"
#include "account/gate/VLSplashScreenManager.h"
#include "account/gate/WelcomeViews.h"
#include "core/content/BundleManager.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "platform/audio/EventSounds.h"
#include "platform/views/Views.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/ConsentDialogBuilder.h"
#include "scenes/common/LoadingScreenBuilder.h"
#include "scenes/common/PopupTemplatesBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/common/ToastViewBuilder.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/TutorialPanelBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AnonymousReminderPanelBuilder.h"
#include "scenes/welcome/panels/BioSelectonPanelBuilder.h"
#include "scenes/welcome/panels/CloudDataSyncPanelBuilder.h"
#include "scenes/welcome/panels/ForgetPasswordPanelBuilder.h"
#include "scenes/welcome/panels/GenderSelectionPanelBuilder.h"
#include "scenes/welcome/panels/GenreSelectionPanelBuilder.h"
#include "scenes/welcome/panels/LoginPanelBuilder.h"
#include "scenes/welcome/panels/SignUpPanelBuilder.h"
#include "scenes/welcome/panels/UsernameSelectionPanelBuilder.h"

namespace vellora {

namespace {

// Creates a full-size root with a canvas of its own. Canvases with a higher sorting order draw on
// top, so the toast at 20 covers popups at 10, and both cover the screen at 0.
engine::Node& Layer(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::Node& layer = scene.CreateRoot(name);
    layer.Rect().Stretch();
    layer.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return layer;
}

}  // namespace

void WelcomeSceneBuilder::Build(engine::Scene& scene) {
    // First: the tutorial's root holds the scene's event bus, which the rest may use.
    TutorialOverlayBuilder::Build(scene);

    engine::Node& screen = Layer(scene, ScreenName, 0);
    UiFactory::Picture(UiFactory::Fill(screen, "Background"), Theme::Current().welcome.background);
    BuildViews(screen);

    TutorialPanelBuilder::Build(scene);

    engine::Node& popups = Layer(scene, PopupsName, PopupsSortingOrder);
    PopupTemplatesBuilder::Build(popups);
    ConsentDialogBuilder::Build(popups);

    ToastViewBuilder::Build(Layer(scene, ToastName, ToastSortingOrder));

    LoadingScreenBuilder::BuildForTheGame(scene);

    BuildServices(scene);
}

void WelcomeSceneBuilder::BuildViews(engine::Node& screen) {
    using Builder = engine::Node& (*)(engine::Node&);
    // The order matters, because some builders look up earlier views under the same node and link
    // to them. The guest reminder searches for the login view, and the bio page for the genre and
    // username views. Placed earlier, they would find nothing and leave those links unset without
    // an error.
    static constexpr Builder Builders[] = {
        LoginPanelBuilder::Build,           SignUpPanelBuilder::Build,        ForgetPasswordPanelBuilder::Build,
        GenderSelectionPanelBuilder::Build, GenreSelectionPanelBuilder::Build, UsernameSelectionPanelBuilder::Build,
        BioSelectonPanelBuilder::Build,     AnonymousReminderPanelBuilder::Build, CloudDataSyncPanelBuilder::Build,
    };
    platform::Views& views = platform::Views::Current();
    for (Builder build : Builders) {
        engine::Node& view = build(screen);
        view.SetActive(false);
        // The node's name serves as the registry key, so a builder that names its node differently
        // also changes the name the view is found by.
        views.Register(WelcomeViews::Category, view.Name(), view);
    }
}

// Components that belong to no single view share this one root.
void WelcomeSceneBuilder::BuildServices(engine::Scene& scene) {
    engine::Node& services = scene.CreateRoot(ServicesName);
    services.AddComponent<AuthenticationHelper>();
    services.AddComponent<BundleManager>();
    services.AddComponent<GameAnalyticsInit>();
    services.AddComponent<ChangeCanvasOrder>();
    services.AddComponent<Typingmusic>();

    auto& gate = services.AddComponent<VLSplashScreenManager>();
    gate.playerData = &GameDataAssets::PlayerData();
    gate.genderSelectionTutorial = GameDataAssets::GenderTutorial();
    // The sound sits on a child node, and MusicName serves both as that node's name and as the
    // argument given to EventSounds.
    gate.sceneLoaderMusic = &services.AddChild(MusicName).AddComponent<platform::EventSounds>(MusicName);
}

}  // namespace vellora
