#pragma once

namespace engine {
class Scene;
}

namespace vellora {

// The adverts' own views, on the root "Adverts" above every other layer of the scene: the full-screen
// "AdScreen" ("Advertisement", the countdown, "Skip", "Close") and the "Banner" strip. For as long as the scene
// lives they present the adverts and banners of the device's ad mediation (platform::AdScreen, AdBanner).
class AdViewBuilder {
public:
    static constexpr const char* RootName = "Adverts";
    static constexpr int SortingOrder = 40;
    static constexpr const char* Title = "Advertisement";
    static constexpr const char* SkipText = "Skip";
    static constexpr const char* CloseText = "Close";
    // A standard banner, 320 by 50 on a phone 360 wide, at the screen's scale.
    static constexpr float BannerHeight = 75.0f;

    static void Build(engine::Scene& scene);
};

}  // namespace vellora
