#pragma once
#include "engine/Scene.h"
#include "engine/ui/Color.h"

namespace vellora {

// The welcome scene, where the game starts. It is still a shell: a full-screen canvas "WelcomeScreen" with its
// background, and a placeholder that shows the game's name and one button whose presses a status line counts,
// so input and drawing can be tried end to end. The start-up gate and the sign-in views replace the placeholder.
class WelcomeSceneBuilder {
public:
    static constexpr const char* SceneName = "Welcome";
    static constexpr engine::Color BackgroundColor{0.24f, 0.15f, 0.38f, 1.0f};
    static constexpr engine::Color ButtonColor{0.98f, 0.42f, 0.46f, 1.0f};

    static void Build(engine::Scene& scene);

private:
    static void BuildBackground(engine::Node& screen);
    static void BuildPlaceholder(engine::Node& screen);
};

}  // namespace vellora
