#pragma once
#include "engine/Scene.h"

namespace vellora {

// The welcome scene, where the game starts: the canvas "WelcomeScreen" with its background and the views of the
// category "WelcomeScreen", each on a node named after it (all hidden until the gate shows one); the popup
// templates and the consent dialog on "WelcomePopups"; the toast on "WelcomeToast"; the guided tutorial's
// overlay, the paged introduction and the loading screen on their own layers; and the root "WelcomeServices"
// with the start-up gate (VLSplashScreenManager), the sign-in coordinator (AuthenticationHelper), the content
// check (BundleManager), the game-analytics start and the onboarding pages' helpers. It needs the run-wide
// services in place (scenes/boot/GameServices).
class WelcomeSceneBuilder {
public:
    static constexpr const char* SceneName = "Welcome";
    static constexpr const char* ScreenName = "WelcomeScreen";
    static constexpr const char* PopupsName = "WelcomePopups";
    static constexpr const char* ToastName = "WelcomeToast";
    static constexpr const char* ServicesName = "WelcomeServices";
    static constexpr const char* MusicName = "SceneLoaderMusic";
    static constexpr int PopupsSortingOrder = 10;
    static constexpr int ToastSortingOrder = 20;

    static void Build(engine::Scene& scene);

private:
    static void BuildViews(engine::Node& screen);
    static void BuildServices(engine::Scene& scene);
};

}  // namespace vellora
