#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;
class VLSettingsManager;
class VLStoryManager;

// The components behind the main menu's screens, on the scene's node "MainMenuServices"; they go with the scene.
// What lives for the whole run (analytics, the channel notifications, the warning popups, sound, the upload
// queue) the composition root has made before any scene (scenes/boot/GameServices).
class MenuServicesBuilder {
public:
    static constexpr const char* ServicesName = "MainMenuServices";
    // Configuration: the addresses the connectivity check probes, separated by commas or spaces; none by
    // default, so an offline game never reports a lost connection.
    static constexpr const char* ConnectivityUrlsKey = "connectivity.urls";

    // The services node with the navigation, which names the upload boards' popup templates. Built first, so the
    // panels can be wired to it.
    static VLNavigationSystem& BuildNavigation(engine::Scene& scene);

    // On the services node: the dress-up stories of the player's gender, which the compose panel, the story
    // popup and the dress-up game read. Built before the panels, so they can be wired to it.
    static VLStoryManager& BuildStories(engine::Node& services);

    // On the services node: the coming-soon popups, the category notification scheduler, the rating prompt
    // (which reuses the settings panel's feedback action), the publishing of collected posts (PostManager), the
    // connectivity check and the social profile bridge; the profile panels' links to their drawer and icon
    // picker; under it, one child per ring of the upload boards, named by the ring's prefix, whose
    // StackableItemsSystem reminds through the services' scheduler.
    static void Build(engine::Node& services, VLSettingsManager& settings);

    // The configured connectivity addresses.
    static std::vector<std::string> ConnectivityUrls();

private:
    static void BuildRings(engine::Node& services);
};

}  // namespace vellora
