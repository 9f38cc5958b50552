/*
 * Shows the paged introduction and holds back the caller's next step until it ends. ShowTutorial
 * keeps the action, the page methods switch which node is active, and CompleteTutorial hides the
 * panel and runs the action.
 */
#include "shell/tutorial/TutorialFlowControl.h"

#include <utility>

#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {
constexpr const char* ShownKey = "miniTutorialsDialogComplete";
}  // namespace

void TutorialFlowControl::Awake() { instance = this; }

void TutorialFlowControl::Start() { ShowOnly(0); }

void TutorialFlowControl::ShowTutorial(std::function<void()> onComplete) {
    if (!TutorialController::IsTutorialPaused()) {
        if (onComplete) onComplete();
        return;
    }
    // An action still waiting from an earlier call is replaced and will not run.
    OnCompleteAction = std::move(onComplete);
    platform::Views& views = platform::Views::Current();
    views.Show(Category, PanelName);
    views.Show(Category, PagesName);
    platform::SettingsStore& settings = platform::Settings::Current();
    if (settings.GetInt(ShownKey, 0) != 1) settings.SetInt(ShownKey, 1);
}

void TutorialFlowControl::NextPage() {
    // With 3 pages the index goes 0, 1, 2 and then stays. After OpenSpecificPage(2) at index 0,
    // this shows page 1.
    const int next = currentPageIndex + 1;
    if (next >= static_cast<int>(tutorialPages.size())) return;
    currentPageIndex = next;
    ShowOnly(currentPageIndex);
}

void TutorialFlowControl::OpenSpecificPage(int pageId) {
    if (pageId < 0 || pageId >= static_cast<int>(tutorialPages.size())) return;
    ShowOnly(pageId);
}

void TutorialFlowControl::CompleteTutorial() {
    platform::Views::Current().Hide(Category, PanelName);
    // Once: a second press (a double tap) must not go on twice.
    if (auto action = std::exchange(OnCompleteAction, nullptr)) action();
}

void TutorialFlowControl::ShowOnly(int page) {
    for (std::size_t i = 0; i < tutorialPages.size(); ++i) {
        // Empty references are skipped but keep their index, so the page numbers do not shift.
        if (engine::Node* node = tutorialPages[i].Get()) node->SetActive(static_cast<int>(i) == page);
    }
}

}  // namespace vellora
