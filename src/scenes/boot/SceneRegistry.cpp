/*
 * Pairs each scene's name with the function that builds it, and starts the game in the welcome
 * scene, which must stay among those registered.
 */
#include "scenes/boot/SceneRegistry.h"

#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/welcome/WelcomeSceneBuilder.h"

namespace vellora {

void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(WelcomeSceneBuilder::SceneName, WelcomeSceneBuilder::Build);
    scenes.Register(MainMenuSceneBuilder::SceneName, MainMenuSceneBuilder::Build);
}

std::string SceneRegistry::FirstScene() { return WelcomeSceneBuilder::SceneName; }

}  // namespace vellora
