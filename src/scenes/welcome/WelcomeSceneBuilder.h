#pragma once
#include "engine/Scene.h"

namespace vellora {

// The welcome scene, where the game starts. It is still a shell: a full-screen canvas "WelcomeScreen" with its
// background picture, and a placeholder that shows the game's name and one button whose presses a status line
// counts, so input and drawing can be tried end to end. The start-up gate and the sign-in views replace the
// placeholder.
class WelcomeSceneBuilder {
public:
    static constexpr const char* SceneName = "Welcome";

    static void Build(engine::Scene& scene);

private:
    static void BuildBackground(engine::Node& screen);
    static void BuildPlaceholder(engine::Node& screen);
};

}  // namespace vellora
