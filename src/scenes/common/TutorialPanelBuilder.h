#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class TutorialFlowControl;

// The paged introduction shown after onboarding when guided tutorials are off: on the layer "TutorialFlow"
// (which holds the TutorialFlowControl), the view "TutorialPanel" of the category "Custom" shading the screen,
// and inside it the view "OnBoardingPanel1", a card of three pages ("Page0" to "Page2"), each with its
// "Picture", "Title", "Text" and a button: "NextButton" on the first two, "StartButton" on the last. Both views
// start hidden.
class TutorialPanelBuilder {
public:
    // Above the screens, below popups and toasts.
    static constexpr int SortingOrder = 5;

    static TutorialFlowControl& Build(engine::Scene& scene);
};

}  // namespace vellora
