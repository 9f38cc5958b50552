#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;
class VLSettingsManager;

// The components behind the main menu's screens. Those of the scene sit on its node "MainMenuServices"; those
// that live for the whole run are placed by the first scene that needs them and left alone by later ones.
class MenuServicesBuilder {
public:
    static constexpr const char* ServicesName = "MainMenuServices";

    // The services node with the navigation, which names the upload boards' popup templates. Built first, so the
    // panels can be wired to it.
    static VLNavigationSystem& BuildNavigation(engine::Scene& scene);

    // On the services node: the coming-soon popups, the category notification scheduler and the rating prompt
    // (which reuses the settings panel's feedback action). For the run: the channel notification scheduler, the
    // analytics controller with the adapters of this device's services, the warning popups and the sound player.
    static void Build(engine::Scene& scene, engine::Node& services, VLSettingsManager& settings);

private:
    static void PlaceAnalytics(engine::Scene& scene);
};

}  // namespace vellora
