#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace vellora {

// The paged introduction a player sees after onboarding when guided tutorials are off: the views
// "TutorialPanel" and "OnBoardingPanel1" of the category "Custom", pages turned by buttons, and a last
// button that hides the panel and lets the game go on.
class TutorialFlowControl : public engine::Component {
public:
    static constexpr const char* Category = "Custom";
    static constexpr const char* PanelName = "TutorialPanel";
    static constexpr const char* PagesName = "OnBoardingPanel1";

    std::vector<engine::Ref<engine::Node>> tutorialPages;
    int currentPageIndex = 0;

    // The component made last; null while there is none.
    static TutorialFlowControl* Instance() { return instance.Get(); }

    // With guided tutorials on, runs `onComplete` at once and shows nothing. Otherwise keeps it for
    // CompleteTutorial and shows the introduction (noting "miniTutorialsDialogComplete" the first time).
    void ShowTutorial(std::function<void()> onComplete);
    // The page after the one NextPage showed last; past the last page nothing changes.
    void NextPage();
    // Shows page `pageId` alone without moving the count NextPage goes on from; an index out of range
    // changes nothing.
    void OpenSpecificPage(int pageId);
    // Hides "TutorialPanel" and lets the game go on: the action kept by ShowTutorial runs once, however
    // often this is pressed.
    void CompleteTutorial();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowOnly(int page);

    static inline engine::Ref<TutorialFlowControl> instance;

    std::function<void()> OnCompleteAction;
};

}  // namespace vellora
