#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;
class VLSettingsManager;

// The components behind the main menu's screens, on the scene's node "MainMenuServices"; they go with the scene.
// What lives for the whole run (analytics, the channel notifications, the warning popups, sound) the composition
// root has made before any scene (scenes/boot/GameServices).
class MenuServicesBuilder {
public:
    static constexpr const char* ServicesName = "MainMenuServices";

    // The services node with the navigation, which names the upload boards' popup templates. Built first, so the
    // panels can be wired to it.
    static VLNavigationSystem& BuildNavigation(engine::Scene& scene);

    // On the services node: the coming-soon popups, the category notification scheduler and the rating prompt
    // (which reuses the settings panel's feedback action).
    static void Build(engine::Node& services, VLSettingsManager& settings);
};

}  // namespace vellora
