/*
 * Assembles the main menu from three stacked canvases: the screen with its panels, the popups and
 * the toast. The order of the steps follows what each one needs. The navigation comes first
 * because the panels are wired to it, and its node also carries the other services. The services
 * come last because they take the settings manager that the panels produce.
 */
#include "scenes/MainMenuSceneBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "scenes/DialogViewBuilder.h"
#include "scenes/MenuServicesBuilder.h"
#include "scenes/PanelViewsBuilder.h"
#include "scenes/PopupTemplatesBuilder.h"
#include "scenes/RatingDialogViewBuilder.h"
#include "scenes/ToastViewBuilder.h"
#include "scenes/UiFactory.h"
#include "shell/DisplayDialogManager.h"
#include "shell/VLNavigationSystem.h"

namespace vellora {

namespace {

// Each layer is a root with its own canvas, so the sorting order decides what covers what.
engine::Node& Layer(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::Node& layer = scene.CreateRoot(name);
    layer.Rect().Stretch();
    layer.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return layer;
}

}  // namespace

void MainMenuSceneBuilder::Build(engine::Scene& scene) {
    VLNavigationSystem& navigation = MenuServicesBuilder::BuildNavigation(scene);
    engine::Node& services = navigation.GetNode();

    engine::Node& screen = Layer(scene, ScreenName, 0);
    UiFactory::Box(UiFactory::Fill(screen, "Background"), UiFactory::PanelColor);
    VLSettingsManager& settings = PanelViewsBuilder::Build(screen, navigation);

    engine::Node& popups = Layer(scene, PopupsName, PopupsSortingOrder);
    PopupTemplatesBuilder::Build(popups);
    // The manager lives on the services node, while the view it is given lies in the popup layer.
    DialogViewBuilder::Build(popups, services.AddComponent<DisplayDialogManager>());
    RatingDialogViewBuilder::Build(popups);

    ToastViewBuilder::Build(Layer(scene, ToastName, ToastSortingOrder));

    MenuServicesBuilder::Build(scene, services, settings);
}

}  // namespace vellora
