/*
 * Drives the guest reminder panel: going on as a guest turns it into a loading view and starts the
 * cloud load, signing up swaps it for the sign-up view, and the toggle stores the choice as an
 * integer setting.
 */
#include "account/signin/AnonymousReminderPanelManager.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"
#include "account/gate/WelcomeViews.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"

namespace vellora {

void AnonymousReminderPanelManager::ContinueAsAnonymous() {
    if (topText) topText->SetText(LoggingInText);
    // The buttons are blocked before the load is asked for, so a second tap cannot start another
    // one; empty slots are skipped.
    for (const auto& button : buttons) {
        if (button) button->SetInteractable(false);
    }
    if (imageObject) imageObject->SetActive(false);
    if (loadingObject) loadingObject->SetActive(true);
    if (!playerData) {
        engine::Log::Error("The guest reminder has no player data to load");
        return;
    }
    AuthenticationHelper::LoadCloudData(*playerData);
}

void AnonymousReminderPanelManager::Signup() {
    auto& views = platform::Views::Current();
    views.Hide(WelcomeViews::Category, WelcomeViews::AnonymousReminderPanel);
    views.Show(WelcomeViews::Category, WelcomeViews::SignUpPanel);
}

void AnonymousReminderPanelManager::ToggleAnonymousLoginWarning(bool trigger) {
    platform::Settings::Current().SetInt(VLSplashScreenManager::ShowAnonymousWarningKey, trigger ? 1 : 0);
}

}  // namespace vellora
