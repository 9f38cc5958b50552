#pragma once

namespace engine {
class Scene;
}

namespace vellora {

// The main menu: the guided tutorial with its overlay (root "Tutorial"), the panel views and the two bars on the
// canvas "MainMenu", the popup templates, the one-button dialog, the rating dialog and the consent dialog on the
// canvas "MainMenuPopups" above it, the toast on the canvas "MainMenuToast" above those, the loading screen
// ("LoadingScreen") above all, and the components behind them ("MainMenuServices"). It needs the run-wide
// services in place (scenes/boot/GameServices).
class MainMenuSceneBuilder {
public:
    static constexpr const char* SceneName = "MainMenu";
    static constexpr const char* ScreenName = "MainMenu";
    static constexpr const char* PopupsName = "MainMenuPopups";
    static constexpr const char* ToastName = "MainMenuToast";
    static constexpr int PopupsSortingOrder = 10;
    static constexpr int ToastSortingOrder = 20;

    static void Build(engine::Scene& scene);
};

}  // namespace vellora
