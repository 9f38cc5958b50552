/*
 * Builds the node tree of a scene's loading screen and wires its parts into a ts_SceneLoader,
 * which runs the screen from then on. The tree has two halves under one canvas: the screen proper,
 * inactive until it is needed, and a clear cover drawn over it for fades. Build takes the scene
 * list and the first-login rule from its caller; BuildForTheGame supplies the game's own. The
 * builder keeps nothing itself, and the loader it returns belongs to the scene's node.
 */
#include "scenes/common/LoadingScreenBuilder.h"

#include <string>
#include <utility>

#include "account/gate/VLSplashScreenManager.h"
#include "account/profile/VLPlayerProfileManager.h"
#include "core/loading/ts_SceneLoader.h"
#include "core/loading/ts_SceneLoaderManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/art/ColorCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioClip.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr engine::Vector2 Top{0.5f, 1.0f};
constexpr engine::Vector2 Middle{0.5f, 0.5f};
constexpr engine::Vector2 Bottom{0.5f, 0.0f};
constexpr float Width = 460.0f;
constexpr float SpinnerSize = 120.0f;
// Wider than the spinner by 68 on each side, (256 - 120) / 2, with the same centre.
constexpr float FlashSize = 256.0f;
// The spinner and its flash sit a little above the middle, the progress just below them.
constexpr float SpinnerRise = 60.0f;

// Looks the name up in the current theme's palette and gives the fallback when it does not
// resolve, so a theme without that colour still gets a usable screen.
engine::Color Named(const char* name, engine::Color fallback) {
    return engine::ColorCode::Resolve(name, Theme::Current().palette).value_or(fallback);
}

}  // namespace

// The screen stretches over the whole scene and has a canvas of its own, so its sorting order puts
// it above the other layers. Texts that start empty here are left for the loader to fill.
ts_SceneLoader& LoadingScreenBuilder::Build(engine::Scene& scene, std::shared_ptr<const ts_SceneLoaderManager> manager,
                                            std::function<bool()> firstLoginWaits) {
    const Theme& look = Theme::Current();
    engine::Node& screen = scene.CreateRoot(RootName);
    screen.Rect().Stretch();
    screen.AddComponent<engine::Canvas>().SetSortingOrder(SortingOrder);
    auto& loader = screen.AddComponent<ts_SceneLoader>();
    loader.Manager = std::move(manager);
    loader.FirstLoginWaits = std::move(firstLoginWaits);
    loader.FinishSound = std::make_shared<const platform::AudioClip>(platform::AudioClip{"VELL_LoadingComplete"});
    loader.RandomTips = true;
    // Once loaded, the bar gives way to what the skip rule shows.
    loader.FadeLoadingBarOnFinish = true;

    // The screen takes every tap while it shows.
    engine::Node& root = UiFactory::Fill(screen, "Root");
    UiFactory::Box(root, Named("secondary", look.welcome.textColor));
    root.AddComponent<engine::CanvasGroup>();
    loader.RootUI = &root;

    engine::Node& background = UiFactory::Fill(root, "Background");
    loader.BackgroundImage = &UiFactory::Picture(background, look.welcome.background);
    background.AddComponent<engine::CanvasGroup>();

    engine::Text& name = UiFactory::Label(UiFactory::Pinned(root, "SceneName", Top, {Width, 64.0f}, {0.0f, -150.0f}),
                                          "", TextStyle::Title, look.welcome.titleColor);
    name.SetBold(true);
    loader.SceneNameText = &name;
    loader.DescriptionText = &UiFactory::Label(
        UiFactory::Pinned(root, "Description", Top, {Width, 40.0f}, {0.0f, -214.0f}), "", TextStyle::Body,
        look.welcome.textColor);

    engine::Node& spinnerGroup =
        UiFactory::Pinned(root, "SpinnerGroup", Middle, {SpinnerSize, SpinnerSize}, {0.0f, SpinnerRise});
    loader.LoadingCircleCanvas = &spinnerGroup.AddComponent<engine::CanvasGroup>();
    engine::Node& spinner = UiFactory::Fill(spinnerGroup, "Spinner");
    UiFactory::Picture(spinner, "LoadingSpinner");
    loader.LoadingCircle = &spinner;

    engine::Node& flash = UiFactory::Pinned(root, "Flash", Middle, {FlashSize, FlashSize}, {0.0f, SpinnerRise});
    UiFactory::Picture(flash, "LoadingFlash");
    loader.FlashImage = &flash;

    // The offset comes to 60 - 120 / 2 - 40 = -40, so the text follows if the spinner's rise or
    // size changes.
    loader.ProgressText = &UiFactory::Label(
        UiFactory::Pinned(root, "Progress", Middle, {200.0f, 44.0f}, {0.0f, SpinnerRise - SpinnerSize / 2.0f - 40.0f}),
        "0%", TextStyle::Number, look.welcome.titleColor);

    // The parts at the bottom are placed by their offsets from the edge: the tips at 110, the bar
    // at 290, and Continue and SkipKey at 340. A taller tip card or bar needs these moved as well.
    engine::Node& bar =
        UiFactory::Pinned(root, "LoadingBar", Bottom, {Width - 40.0f, look.slider.height}, {0.0f, 290.0f});
    UiFactory::Picture(bar, look.slider.trackSprite);
    loader.LoadingBarAlpha = &bar.AddComponent<engine::CanvasGroup>();
    loader.FilledImage = &UiFactory::Picture(UiFactory::Fill(bar, "Fill"), look.slider.fillSprite);

    engine::Node& tipCard = UiFactory::Card(UiFactory::Pinned(root, "TipHolder", Bottom, {Width, 150.0f}, {0.0f, 110.0f}),
                                            "TipCard");
    // The card is a child of the pinned holder and takes the holder's size.
    tipCard.Rect().Stretch();
    engine::Node& tip = tipCard.AddChild("Tip");
    UiFactory::Flexible(tip, 1.0f, 1.0f);
    loader.TipText = &UiFactory::Label(tip, "", TextStyle::Body, look.card.textColor);

    engine::Node& next = UiFactory::Pinned(root, "Continue", Bottom,
                                           {260.0f, look.ButtonStyle(ButtonKind::Primary).height}, {0.0f, 340.0f});
    // Capturing `loader` by reference outlives this function, because it names the component and
    // not a local variable. The guard ties the callback to that component.
    UiFactory::Button(next, ButtonKind::Primary, "Continue")
        .onClick.AddListener(engine::Guard(loader, [&loader] { loader.LoadNextScene(); }));
    loader.ContinueUI = &next;
    // Shares its place with the Continue button, as the two are alternative ways to go on and are
    // handed to the loader separately.
    engine::Node& skipKey = UiFactory::Pinned(root, "SkipKey", Bottom, {Width, 40.0f}, {0.0f, 340.0f});
    UiFactory::Label(skipKey, "Tap anywhere to continue", TextStyle::Body, look.welcome.titleColor);
    loader.SkipKeyText = &skipKey;
    // Hidden from the start, so that it takes no tap before the loader's first frame.
    root.SetActive(false);

    // Lets taps through: at rest it is clear, and while it rises the screen below holds them.
    engine::Node& cover = UiFactory::Fill(screen, "Cover");
    UiFactory::Box(cover, Named("ink", look.welcome.textColor)).SetRaycastTarget(false);
    // The cover hangs under the screen and not under Root, so it can fade while Root is inactive.
    // Being added after Root, it is drawn over it.
    auto& coverAlpha = cover.AddComponent<engine::CanvasGroup>();
    coverAlpha.SetAlpha(0.0f);
    coverAlpha.SetBlocksRaycasts(false);
    loader.FadeImageCanvas = &coverAlpha;
    return loader;
}

ts_SceneLoader& LoadingScreenBuilder::BuildForTheGame(engine::Scene& scene) {
    // The rule is asked anew at each call, so the wait ends once a gender is chosen. For a player
    // who has logged in before, it is false from the start.
    return Build(scene, GameDataAssets::SceneLoaders(), [] {
        return VLPlayerProfileManager::firstTimeLogin() && !VLSplashScreenManager::GenderSelectedBool;
    });
}

}  // namespace vellora
