#pragma once
#include <string>
#include <vector>

namespace vellora {

// How a finished load goes on to the new scene: `None` leaves it to the loader's own rule.
enum class SceneSkipType { None = 0, Button = 1, Instant = 2, InstantComplete = 3, AnyKey = 4 };

// `Async` follows the engine's load; `Fake` runs a fixed time whatever the load does.
enum class LoadingType { Async = 0, Fake = 1 };

// What the loading screen shows and does for one scene it can load.
struct ts_SceneLoaderInfo {
    std::string SceneName;
    std::string DisplayName;
    std::string Description;
    SceneSkipType SkipType = SceneSkipType::None;
    vellora::LoadingType LoadingType = vellora::LoadingType::Async;
    float FakeLoadingTime = 0.0f;
    // Sprite names of the background pictures.
    std::vector<std::string> Backgrounds;
};

}  // namespace vellora
