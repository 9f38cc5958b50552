/*
 * Takes the address from PrivacyManager, so the settings button and the consent text lead to one
 * page, and opens it even when there is no analytics controller to take the event.
 */
#include "account/privacy/PrivacyPolicySettingsManager.h"

#include "account/privacy/PrivacyManager.h"
#include "platform/mobile/Browser.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

void PrivacyPolicySettingsManager::OpenPrivacyPolicy() {
    if (auto* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(ANALYTICS_EVENTS::PRIVACY_POLICY_BUTTON_CLICKED);
    }
    platform::Browser::Current().OpenURL(PrivacyManager::PrivacyPolicyAddress());
}

}  // namespace vellora
