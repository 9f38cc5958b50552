/*
 * Registers the build functions of the welcome and main menu scenes under their names, and picks
 * the welcome scene as the one to start with.
 */
#include "scenes/SceneRegistry.h"

#include "scenes/MainMenuSceneBuilder.h"
#include "scenes/WelcomeSceneBuilder.h"

namespace vellora {

void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(WelcomeSceneBuilder::SceneName, WelcomeSceneBuilder::Build);
    scenes.Register(MainMenuSceneBuilder::SceneName, MainMenuSceneBuilder::Build);
}

std::string SceneRegistry::FirstScene() { return WelcomeSceneBuilder::SceneName; }

}  // namespace vellora
