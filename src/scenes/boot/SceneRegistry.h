#pragma once
#include <string>

#include "engine/SceneManager.h"

namespace vellora {

// Every scene of the game, registered under its name.
class SceneRegistry {
public:
    static void RegisterAll(engine::SceneManager& scenes);
    // The scene the game starts in.
    static std::string FirstScene();
};

}  // namespace vellora
