/*
 * Leads the player from the five-face popup to the store or to a form. FeedbackPopup gives each
 * face an action, FacePressed takes the answer and, after a delay, opens the store page or the
 * chooser, and the chooser's form buttons all end in OpenForm. A tutorial accompanies the popup
 * and each path until the completion flag in VLPlayerData is set, which happens once either path
 * is taken.
 */
#include "shell/feedback/FeedbackPannelsFlow.h"

#include <functional>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "core/singletons/WaitAndExecute.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/mobile/Browser.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "shell/analytics/SendAnalyticsEvent.h"
#include "shell/feedback/FeedbackEmojiEnum.h"
#include "shell/settings/RatingSettingsManager.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

// The popup's image slots hold the five faces, then one dimmed look per face in the same order.
constexpr std::size_t DimmedFacesSlot = FeedbackEmojiCount;

}  // namespace

void FeedbackPannelsFlow::FeedbackPopup() {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(FacePopupName);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    std::vector<platform::Popup::Action> faces;
    for (int face = 0; face < FeedbackEmojiCount; ++face) {
        faces.push_back(engine::Guard(*this, [this, popup, face] { FacePressed(popup, face); }));
    }
    // Set at each opening because FacePressed empties them: if the same popup is handed out again,
    // its faces need new actions.
    popup->SetButtonActions(std::move(faces));
    popup->Show();
    BeginFlowTutorial(popUpTutorial, false);
}

void FeedbackPannelsFlow::FacePressed(const engine::Ref<platform::Popup>& popup, int face) {
    // The popup's buttons are taken away at the first answer, so a second press before the follow-up neither
    // changes the answer nor schedules a second follow-up.
    if (!popup) return;
    popup->SetButtonActions({});
    const bool unhappy = IsUnhappy(static_cast<FeedbackEmojiEnum>(face));
    // Only an unhappy face is stored: pressing 4 after an earlier 1 leaves the value at 1.
    if (unhappy) EmojiSelected = face;
    // Slots 0 to 4 are the faces and 5 to 9 their dimmed looks. Pressing face 1 turns slot 6 off
    // and slots 5, 7, 8 and 9 on, so the chosen face alone stays undimmed.
    for (int other = 0; other < FeedbackEmojiCount; ++other) {
        popup->SetImageActive(DimmedFacesSlot + static_cast<std::size_t>(other), other != face);
    }
    // The wait leaves the dimmed faces on screen for a moment. The popup and the answer are
    // captured by value, since this function has returned by the time the step runs.
    WaitAndExecute::Instance().ExecuteAfterDelay(FollowUpDelay, engine::Guard(*this, [this, popup, unhappy] {
        if (unhappy) {
            FeedbackFeatureReqBugPopup();
        } else {
            platform::Browser::Current().OpenURL(RatingSettingsManager::GooglePlayStoreURL());
        }
        if (popup) popup->Hide();
        BeginFlowTutorial(unhappy ? badFeedBack : goodFeedBack, true);
    }));
}

void FeedbackPannelsFlow::FeedbackFeatureReqBugPopup() {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(ChooserPopupName);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    // Each button hides the chooser first, then opens its form.
    auto then = [this, popup](void (FeedbackPannelsFlow::*open)()) -> platform::Popup::Action {
        // A null member pointer stands for the chooser's last button, which closes it and opens
        // nothing.
        return engine::Guard(*this, [this, popup, open] {
            if (popup) popup->Hide();
            if (open) (this->*open)();
        });
    };
    popup->SetButtonActions({then(&FeedbackPannelsFlow::FeedbackButton), then(&FeedbackPannelsFlow::FeatureRequest),
                             then(&FeedbackPannelsFlow::BugReport), then(nullptr)});
    popup->Show();
}

void FeedbackPannelsFlow::FeedbackButton() {
    OpenForm(ANALYTICS_EVENTS::RATING_FEEDBACK_CLICKED, PanelType::FeedbackPanel, PanelType::BugReportPanel,
             PanelType::FeaturePanel);
}

void FeedbackPannelsFlow::BugReport() {
    OpenForm(ANALYTICS_EVENTS::BUG_REPORT_CLICKED, PanelType::BugReportPanel, PanelType::FeedbackPanel,
             PanelType::FeaturePanel);
}

void FeedbackPannelsFlow::FeatureRequest() {
    OpenForm(ANALYTICS_EVENTS::FEATURE_REQUEST_CLICKED, PanelType::FeaturePanel, PanelType::BugReportPanel,
             PanelType::FeedbackPanel);
}

void FeedbackPannelsFlow::SkipButton() {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) navigation->BackPanel();
}

void FeedbackPannelsFlow::OpenForm(ANALYTICS_EVENTS clicked, PanelType form, PanelType other, PanelType another) {
    // Reported before navigation is looked up, so the click counts even when no form can be
    // opened.
    SendAnalyticsEvent(clicked);
    VLNavigationSystem* navigation = VLNavigationSystem::Instance();
    if (!navigation) {
        engine::Log::Error("FeedbackPannelsFlow: there is no navigation to open the form panel with");
        return;
    }
    // This is the call that records the form as the current panel, which BackPanel relies on to
    // return; the hides below leave that memory alone.
    navigation->ShowPanel(form);
    navigation->HidePanel(other);
    navigation->HidePanel(another);
    // ShowPanel spares the bottom bar when it closes the other panels, so the bar needs a hide of
    // its own.
    navigation->HidePanel(PanelType::BottomPanel);
}

void FeedbackPannelsFlow::BeginFlowTutorial(const std::shared_ptr<const Tutorial>& tutorial, bool completes) {
    if (VLPlayerData::IsFeedbackFlowTutorialComplete()) return;
    TutorialController::BeginWhenFree(*this, tutorial, TutorialRetryDelay);
    // Set as soon as the path's tutorial has been requested, not when it ends; from then on the
    // check above turns away all three tutorials.
    if (completes) VLPlayerData::IsFeedbackFlowTutorialComplete(true);
}

}  // namespace vellora
