#include "scenes/mainmenu/MainMenuSceneBuilder.h"

#include <string>

#include "core/content/BundleManager.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "scenes/common/AdViewBuilder.h"
#include "scenes/common/ConsentDialogBuilder.h"
#include "scenes/common/DialogViewBuilder.h"
#include "scenes/common/LoadingScreenBuilder.h"
#include "scenes/common/PopupTemplatesBuilder.h"
#include "scenes/common/RatingDialogViewBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/common/ToastViewBuilder.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/GoldRewardPopUpBuilder.h"
#include "scenes/mainmenu/InvoicePopupBuilder.h"
#include "scenes/mainmenu/MenuServicesBuilder.h"
#include "scenes/mainmenu/panels/InvitePopupBuilder.h"
#include "scenes/mainmenu/PanelViewsBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/DisplayDialogManager.h"

namespace vellora {

namespace {

engine::Node& Layer(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::Node& layer = scene.CreateRoot(name);
    layer.Rect().Stretch();
    layer.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return layer;
}

}  // namespace

void MainMenuSceneBuilder::Build(engine::Scene& scene) {
    // First: the tutorial's root holds the scene's event bus, which the rest may use.
    TutorialOverlayBuilder::Build(scene);

    VLNavigationSystem& navigation = MenuServicesBuilder::BuildNavigation(scene);
    engine::Node& services = navigation.GetNode();
    MenuServicesBuilder::BuildStories(services);
    // Started here (`--scene MainMenu`), no splash screen has checked the content: check it as that does, or the
    // wardrobe and the other screens that wait for the content stay empty.
    if (!Global::isRemoteAssetsLoaded) {
        services.AddChild("BundleManager").AddComponent<BundleManager>().CheckForUpdates({}, {});
    }

    engine::Node& screen = Layer(scene, ScreenName, 0);
    UiFactory::Box(UiFactory::Fill(screen, "Background"), Theme::Current().panel.background);
    VLSettingsManager& settings = PanelViewsBuilder::Build(screen, navigation);

    engine::Node& popups = Layer(scene, PopupsName, PopupsSortingOrder);
    PopupTemplatesBuilder::Build(popups);
    InvitePopupBuilder::Build(popups);  // the referral part of the invite popup, and the invite view
    InvoicePopupBuilder::Build(popups);
    GoldRewardPopUpBuilder::Build(popups);
    DialogViewBuilder::Build(popups, services.AddComponent<DisplayDialogManager>());
    RatingDialogViewBuilder::Build(popups);
    ConsentDialogBuilder::Build(popups);

    ToastViewBuilder::Build(Layer(scene, ToastName, ToastSortingOrder));
    // Adverts cover everything, the loading screen too.
    AdViewBuilder::Build(scene);

    // It reveals the menu from behind the cover the previous scene's loading screen left.
    LoadingScreenBuilder::BuildForTheGame(scene);

    MenuServicesBuilder::Build(services, settings);
}

}  // namespace vellora
