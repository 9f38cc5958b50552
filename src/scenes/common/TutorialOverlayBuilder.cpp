#include "scenes/common/TutorialOverlayBuilder.h"

#include <string>

#include "core/events/EventManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/Padding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/tutorial/InputBlockerManager.h"
#include "shell/tutorial/InputManager.h"
#include "shell/tutorial/TutorialCharacterUi.h"
#include "shell/tutorial/TutorialCharactersUiController.h"
#include "shell/tutorial/TutorialController.h"
#include "shell/tutorial/TutorialEventHandler.h"
#include "shell/tutorial/TutorialIndicatorsUiController.h"
#include "shell/tutorial/TutorialUi.h"

namespace vellora {

namespace {

// Takes taps and shows nothing.
constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr engine::Vector2 Middle{0.5f, 0.5f};
constexpr engine::Vector2 BustSize{200.0f, 240.0f};
constexpr engine::Vector2 BubbleSize{320.0f, 200.0f};
// The bubble's text room: clear of its rounded corners and, below, of its tail.
constexpr float BubbleInset = 22.0f;
constexpr float BubbleTail = 40.0f;
constexpr float FingerSize = 96.0f;
// Where the fingertip lies in the finger pictures: at the edge for the straight ones, and 46 units out from
// the middle at 45 degrees for the slanted ones.
constexpr float Slant = 0.5f + 46.0f * 0.70710678f / FingerSize;

engine::Node& Layer(engine::Node& root, const char* name, int sortingOrder) {
    engine::Node& layer = UiFactory::Fill(root, name);
    layer.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return layer;
}

// A clear pane over the game that takes the taps meant for the tutorial. Its button does nothing (the tutorial
// hears every tap through InputManager); it makes the pane the control a tap on it lands on, so the tap can be
// aimed at it as at any other, not only at whatever lies below, which it covers.
engine::Node& Blocker(engine::Node& parent, const std::string& name) {
    engine::Node& blocker = UiFactory::Fill(parent, name);
    UiFactory::Box(blocker, Clear);
    blocker.AddComponent<engine::Button>();
    blocker.SetActive(false);
    return blocker;
}

}  // namespace

TutorialEventHandler* TutorialOverlayBuilder::Hotspots(const engine::Node& node) {
    engine::Node* root = node.GetScene() ? node.GetScene()->Find(RootName) : nullptr;
    return root ? root->GetComponent<TutorialEventHandler>() : nullptr;
}

TutorialController& TutorialOverlayBuilder::Build(engine::Scene& scene) {
    engine::Node& root = scene.CreateRoot(RootName);
    root.Rect().Stretch();
    // The bus wakes before the handler and the controller that listen on it; a scene bus found earlier wins.
    root.AddComponent<EventManager>();
    root.AddComponent<InputManager>();
    root.AddComponent<InputBlockerManager>();
    root.AddComponent<TutorialEventHandler>();
    auto& controller = root.AddComponent<TutorialController>();
    BuildInput(root, controller);
    BuildOverlay(root, controller);
    return controller;
}

void TutorialOverlayBuilder::BuildInput(engine::Node& root, TutorialController& controller) {
    engine::Node& layer = Layer(root, "TutorialInput", InputSortingOrder);
    controller.inputBlocker = &Blocker(layer, "inputBlocker");
    engine::Node& pool = UiFactory::Fill(layer, "InputBlockers");
    auto& blockers = *root.GetComponent<InputBlockerManager>();
    for (int i = 0; i < BlockerPoolSize; ++i) {
        blockers.inputBlocker.emplace_back(&Blocker(pool, "Blocker" + std::to_string(i)));
    }
    controller.tutorialInputReciever = &UiFactory::Fill(layer, "tutorialInputReciever");
}

void TutorialOverlayBuilder::BuildOverlay(engine::Node& root, TutorialController& controller) {
    const Theme& look = Theme::Current();
    engine::Node& overlay = Layer(root, "TutorialUi", OverlaySortingOrder);
    auto& ui = overlay.AddComponent<TutorialUi>();
    ui.tutorialCanvas = overlay.GetComponent<engine::Canvas>();
    controller.tutorialUi = &ui;

    // The shade only darkens: during a free-play task the game below still takes taps.
    engine::Node& shade = UiFactory::Overlay(overlay, "BGOverlay");
    shade.GetComponent<engine::Image>()->SetRaycastTarget(false);
    ui.BGOverlay = &shade;
    controller.hotspot = &UiFactory::Pinned(overlay, "hotspot", Middle, {});

    engine::Node& content = UiFactory::Fill(overlay, "content");
    ui.content = &content;
    engine::Node& characters = UiFactory::Fill(content, "charactersController");
    auto& cast = characters.AddComponent<TutorialCharactersUiController>();
    cast.woman = &BuildCharacter(characters, "woman", "TutorialWoman", "TutorialBubbleLeft", true);
    cast.men = &BuildCharacter(characters, "men", "TutorialMan", "TutorialBubbleRight", false);
    ui.charactersController = &cast;
    ui.indicatorsController = &BuildFingers(content);

    engine::Node& skip = UiFactory::Pinned(overlay, "skipButton", {1.0f, 1.0f},
                                           {150.0f, look.ButtonStyle(ButtonKind::Secondary).height},
                                           {-look.spacing.large, -look.spacing.large});
    UiFactory::Button(skip, ButtonKind::Secondary, "Skip")
        .onClick.AddListener(engine::Guard(controller, [&controller] { controller.SkipTutorial(); }));
    skip.SetActive(false);
    ui.skipButton = &skip;
}

TutorialCharacterUi& TutorialOverlayBuilder::BuildCharacter(engine::Node& parent, const char* name,
                                                            const char* bust, const char* bubble, bool onLeft) {
    const Theme& look = Theme::Current();
    const float side = onLeft ? 0.0f : 1.0f;
    // Across the screen, above the bottom bar where a screen has one.
    engine::Node& node = parent.AddChild(name);
    engine::RectTransform& rect = node.Rect();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0.0f, look.bar.height + look.spacing.medium};
    rect.sizeDelta = {0.0f, BustSize.y + BubbleSize.y};
    auto& character = node.AddComponent<TutorialCharacterUi>();
    character.rect = &node;

    UiFactory::Picture(UiFactory::Pinned(node, "Picture", {side, 0.0f}, BustSize), bust);
    engine::Node& balloon = UiFactory::Pinned(node, "Bubble", {1.0f - side, 1.0f}, BubbleSize,
                                              {onLeft ? -look.spacing.medium : look.spacing.medium, 0.0f});
    UiFactory::Picture(balloon, bubble);
    engine::Padding room = engine::Padding::All(BubbleInset);
    room.bottom += BubbleTail;
    engine::Text& text = UiFactory::Label(UiFactory::Fill(balloon, "bubbleText", room), "", TextStyle::Body,
                                          look.card.titleColor);
    character.bubbleText = &text;
    node.SetActive(false);
    return character;
}

TutorialIndicatorsUiController& TutorialOverlayBuilder::BuildFingers(engine::Node& content) {
    engine::Node& home = UiFactory::Fill(content, "indicatorsController");
    auto& indicators = home.AddComponent<TutorialIndicatorsUiController>();
    indicators.fingersParentRectTransform = &home;
    auto& fingers = indicators.fingers;
    fingers.FingerUp = &BuildFinger(home, "FingerUp", "TutorialFingerUp", {0.5f, 1.0f});
    fingers.FingerUpRight = &BuildFinger(home, "FingerUpRight", "TutorialFingerUpRight", {Slant, Slant});
    fingers.FingerRight = &BuildFinger(home, "FingerRight", "TutorialFingerRight", {1.0f, 0.5f});
    fingers.FingerDownRight = &BuildFinger(home, "FingerDownRight", "TutorialFingerDownRight", {Slant, 1.0f - Slant});
    fingers.FingerDown = &BuildFinger(home, "FingerDown", "TutorialFingerDown", {0.5f, 0.0f});
    fingers.FingerDownLeft = &BuildFinger(home, "FingerDownLeft", "TutorialFingerDownLeft", {1.0f - Slant, 1.0f - Slant});
    fingers.FingerLeft = &BuildFinger(home, "FingerLeft", "TutorialFingerLeft", {0.0f, 0.5f});
    fingers.FingerUpLeft = &BuildFinger(home, "FingerUpLeft", "TutorialFingerUpLeft", {1.0f - Slant, Slant});
    return indicators;
}

engine::Node& TutorialOverlayBuilder::BuildFinger(engine::Node& home, const char* name, const char* sprite,
                                                  engine::Vector2 tip) {
    engine::Node& finger = UiFactory::Pinned(home, name, Middle, {FingerSize, FingerSize});
    finger.Rect().pivot = tip;
    UiFactory::Picture(finger, sprite);
    finger.SetActive(false);
    return finger;
}

}  // namespace vellora
