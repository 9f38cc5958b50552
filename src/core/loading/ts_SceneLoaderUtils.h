#pragma once
#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
}

namespace vellora {

class ts_SceneLoader;

class ts_SceneLoaderUtils {
public:
    // The loading screen of the loaded scenes; none (warned) when they have none.
    static ts_SceneLoader* GetLoader();
    // Starts the engine's background load of `level` in place of the current scenes; none (logged) for a scene
    // the engine does not know.
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(const std::string& level);
};

}  // namespace vellora
