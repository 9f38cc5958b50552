#pragma once
#include <functional>
#include <memory>

namespace engine {
class Scene;
}

namespace vellora {

class ts_SceneLoader;
class ts_SceneLoaderManager;

// A scene's loading screen, on its own root "LoadingScreen" (with the ts_SceneLoader) above every other layer:
// "Root" (the screen: "Background", "SceneName", "Description", "SpinnerGroup/Spinner", "Flash", "Progress",
// "LoadingBar/Fill", "TipCard/Tip", "Continue", "SkipKey"), hidden until a load starts, and "Cover", which hides
// the change of scenes and is lifted when the new scene starts.
class LoadingScreenBuilder {
public:
    static constexpr const char* RootName = "LoadingScreen";
    // Above popups, the tutorial and toasts.
    static constexpr int SortingOrder = 30;

    // `manager`: the scene list and tips. `firstLoginWaits`: true while a first login waits for the player's
    // gender (ts_SceneLoader::FirstLoginWaits).
    static ts_SceneLoader& Build(engine::Scene& scene, std::shared_ptr<const ts_SceneLoaderManager> manager,
                                 std::function<bool()> firstLoginWaits);
    // The game's own loading screen: the run's scene list and tips, and a first login waiting until the player's
    // gender is chosen.
    static ts_SceneLoader& BuildForTheGame(engine::Scene& scene);
};

}  // namespace vellora
