/*
 * Keeps the gender picked on the panel and passes it on when confirmed. GenderChanged only changes
 * the preview and the stored number; OnGenderSelected reports that number to analytics and starts
 * the HandOver routine, which reaches the gate after its wait.
 */
#include "account/onboardingpanels/GenderSelectionPanelManager.h"

#include "account/gate/AuthenticationHelper.h"
#include "core/services/Global.h"
#include "core/save/VLPlayerData.h"
#include "engine/Routine.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

void GenderSelectionPanelManager::OnEnable() {
    // The first showing leaves the button as built; later ones set it from the guest state of that
    // moment.
    if (!_firstTime && skipTutorialButton) skipTutorialButton->SetActive(Global::IsAnonymous());
    _firstTime = false;
}

void GenderSelectionPanelManager::GenderChanged(int gID) {
    if (SelectedGenderImage) SelectedGenderImage->SetArtFile(gID == 0 ? maleIcon : femaleIcon);
    currentSelectedGender = gID;
}

void GenderSelectionPanelManager::OnGenderSelected() {
    // Gender 0 is the initial value, so confirming without a press hands over male.
    const auto gender = static_cast<VLPlayerData::Gender>(currentSelectedGender);
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(ANALYTICS_EVENTS::GENDER_SELECTED,
                             platform::AnalyticsParameters{
                                 {"gender", platform::AnalyticsEnumValue{currentSelectedGender,
                                                                         gender == VLPlayerData::Gender::Male
                                                                             ? "Male"
                                                                             : "Female"}}});
    }
    // The number is passed by value, so a change of selection during the wait does not alter this
    // hand-over.
    StartRoutine(HandOver(currentSelectedGender));
}

engine::Routine GenderSelectionPanelManager::HandOver(int gender) {
    co_await engine::WaitForSeconds{HandOverSeconds};
    // The gate of the scene, when none was given.
    VLSplashScreenManager* gate = splashScreenManager ? splashScreenManager.Get() : VLSplashScreenManager::Instance();
    // The gate is looked up after the wait, and without one the choice goes no further.
    if (gate) gate->GenderSelected(static_cast<VLPlayerData::Gender>(gender));
}

void GenderSelectionPanelManager::ShowLoginPanel() { AuthenticationHelper::ShowLoginPanel(); }

}  // namespace vellora
