/*
 * Finds the loading screen among the live objects and starts the engine's background loads,
 * logging when either is not possible.
 */
#include "core/loading/ts_SceneLoaderUtils.h"

#include "core/loading/ts_SceneLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace vellora {

ts_SceneLoader* ts_SceneLoaderUtils::GetLoader() {
    ts_SceneLoader* loader = engine::Engine::Current().FindObjectOfType<ts_SceneLoader>();
    if (!loader) engine::Log::Warning("Don't have any scene loader in this scene.");
    return loader;
}

std::shared_ptr<engine::AsyncOperation> ts_SceneLoaderUtils::LoadLevelAsync(const std::string& level) {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // Tested first so that an unknown name comes back as null, which ts_SceneLoader::StartLoad
    // answers by ending the request and hiding its screen.
    if (!scenes.IsRegistered(level)) {
        engine::Log::Error("The scene " + level + " cannot be loaded: the game has no such scene");
        return nullptr;
    }
    return scenes.LoadSceneAsync(level);
}

}  // namespace vellora
