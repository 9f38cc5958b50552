#pragma once
#include <memory>
#include <string_view>

#include "core/singletons/SerializedSingleton.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/Tutorial.h"

namespace platform {
class Popup;
}  // namespace platform

namespace vellora {

// The run-wide way from "how do you like the game?" to a form or the store: the five-face popup the reward
// screen opens, the chooser between the three forms an unhappy face leads to, and the buttons that open each
// form. The first time through, tutorials explain the popup and the path taken.
class FeedbackPannelsFlow : public SerializedSingleton<FeedbackPannelsFlow> {
public:
    static constexpr std::string_view TypeName = "FeedbackPannelsFlow";
    static constexpr const char* FacePopupName = "FeedbackPopup";
    static constexpr const char* ChooserPopupName = "FeedbackFeatureReqBugPopUp";
    // Seconds between a face pressed and what follows it.
    static constexpr float FollowUpDelay = 1.0f;
    // Seconds a flow tutorial waits for a tutorial on screen.
    static constexpr float TutorialRetryDelay = 0.2f;

    // The unhappy face (0 to 2) chosen last in the popup, for the whole run; -1 before any. The feedback form
    // starts on it.
    static inline int EmojiSelected = -1;

    // The tutorials of the popup (every time it opens, until a path's tutorial has played), of the unhappy
    // path and of the happy path.
    std::shared_ptr<const Tutorial> popUpTutorial;
    std::shared_ptr<const Tutorial> badFeedBack;
    std::shared_ptr<const Tutorial> goodFeedBack;

    // Shows the five faces; a scene without the popup's template is logged and shows nothing.
    void FeedbackPopup();
    // Shows the chooser: feedback, feature request, bug report, or nothing (logged without its template).
    void FeedbackFeatureReqBugPopup();
    // Each reports its click and shows its form, hiding the other two and the bottom bar.
    void FeedbackButton();
    void BugReport();
    void FeatureRequest();
    // Back to where the form was opened from.
    void SkipButton();

private:
    // Face `face` of `popup` pressed; the first press of a popup is the player's answer, later ones are ignored.
    void FacePressed(const engine::Ref<platform::Popup>& popup, int face);
    void OpenForm(ANALYTICS_EVENTS clicked, VLNavigationSystem::PanelType form, VLNavigationSystem::PanelType other,
                  VLNavigationSystem::PanelType another);
    // Begins `tutorial` unless the flow's tutorials are done; `completes` marks them done.
    void BeginFlowTutorial(const std::shared_ptr<const Tutorial>& tutorial, bool completes);
};

}  // namespace vellora
