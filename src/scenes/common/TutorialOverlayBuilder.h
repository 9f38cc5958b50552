#pragma once
#include "engine/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class TutorialCharacterUi;
class TutorialController;
class TutorialEventHandler;
class TutorialIndicatorsUiController;

// The guided tutorial of a scene: the event bus, the tap event, the pool of input blockers, the hotspot
// handler and the TutorialController on the root "Tutorial"; the controller's full-screen "inputBlocker" (it
// takes every tap while a task shows), the pool and the full-screen "tutorialInputReciever" on the layer
// "TutorialInput"; above them the overlay "TutorialUi" with "BGOverlay", "hotspot", "content" (the characters
// "woman" and "men" with their bubbles, and the eight fingers) and "skipButton". Scenes register their hotspot
// controls in the root's TutorialEventHandler.
class TutorialOverlayBuilder {
public:
    // Above popups, below toasts.
    static constexpr int InputSortingOrder = 15;
    static constexpr int OverlaySortingOrder = 16;
    static constexpr int BlockerPoolSize = 4;

    static constexpr const char* RootName = "Tutorial";

    static TutorialController& Build(engine::Scene& scene);
    // Where the scene of `node` registers its hotspot controls; null in a scene without a tutorial.
    static TutorialEventHandler* Hotspots(const engine::Node& node);

private:
    static void BuildInput(engine::Node& root, TutorialController& controller);
    static void BuildOverlay(engine::Node& root, TutorialController& controller);
    // A character at the bottom of the screen, its bust on one side and its bubble above the other.
    static TutorialCharacterUi& BuildCharacter(engine::Node& parent, const char* name, const char* bust,
                                               const char* bubble, bool onLeft);
    static TutorialIndicatorsUiController& BuildFingers(engine::Node& content);
    // A finger of `direction`: its picture, pivoted at the fingertip, which is where it points.
    static engine::Node& BuildFinger(engine::Node& home, const char* name, const char* sprite,
                                     engine::Vector2 tip);
};

}  // namespace vellora
