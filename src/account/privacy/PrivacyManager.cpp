/*
 * Turns one consent dialog into the settings of several services. ShowConsentDialog stores the
 * follow-up, builds the dialog if there is none yet and sets its toggles from the saved
 * AppConsent. Submit and dismissal both end in OnAnswered, which passes each toggle to
 * ApplyToggle, applies and saves the collected consent, starts or alerts through
 * InitialiseOrAlert, and runs the follow-up last. Flipping a toggle while the dialog is open
 * changes no setting, because only an answer does.
 */
#include "account/privacy/PrivacyManager.h"

#include <utility>

#include "core/save/PlayerCloudDataManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/Log.h"
#include "platform/ads/AdMediation.h"
#include "platform/config/Configuration.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/mobile/NativeAlert.h"
#include "shell/analytics/QAnalyticsProjectSetting.h"

namespace vellora {

namespace {

constexpr const char* DialogTitle = "Data Privacy Consent";

// Ends in a colon and a space because BuildConsentDialog joins the configured ad networks text
// straight onto it.
constexpr const char* AdsOnDescription =
    "You will receive targeted ads based on the data that our ad providers collect: You can read "
    "their policies here: ";
constexpr const char* AdsOffDescription =
    "Our ad providers will not collect your information to show you relevant ads. We do not "
    "recommend this option as we want you to have the best experience possible while using our "
    "app.";
constexpr const char* NotificationsDescription =
    "“Users may in most cases opt-out of receiving push notifications by visiting their device "
    "settings, such as the notification settings for mobile phones, and then change those "
    "settings for this Application, some or all of the apps on the particular device. Users must "
    "be aware that disabling push notifications may negatively affect the utility of this "
    "Application.” So, we can write “To enable or disable this feature, please visit application "
    "settings which can be accessed via the general settings of your device.” However, in game, "
    "it could tell the user that Push Notifications are currently on/currently off.";
constexpr const char* AnalyticsOnDescription =
    "We will use Analytics services namely Google Analytics for Firebase, Google Ads conversion "
    "tracking and Google Analytics to collect analytical information required to improve this "
    "app.";
constexpr const char* AnalyticsOffDescription =
    "We will not use any Analytics services for your information. We do not recommend this option "
    "as we want you to have an improved app experience at all times.";
constexpr const char* PersonalizedDescription =
    "We use GameTune, which enables you to use machine learning to optimize your game’s "
    "experience for each player in real time. GameTune’s optimizations are personalized and "
    "dynamic for each user. It enables you to build dynamic experiences, where a game parameter "
    "can change over time based on the player’s state or progression.";

constexpr const char* UpdatedTitle = "Consent Updated";
constexpr const char* UpdatedMessage =
    "You've updated your data privacy consent. Since the initialization process has already completed, all changes "
    "will take effect in the next app launch.";

// The Submit button: white on (66, 179, 255).
const engine::Color SubmitTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
// Channels run from 0 to 1, so 66 becomes about 0.259 and 179 about 0.702.
const engine::Color SubmitBackgroundColor{66.0f / 255.0f, 179.0f / 255.0f, 1.0f, 1.0f};

// An answer gives only Granted or Revoked, so each toggle in it leaves a definite status behind.
platform::ConsentStatus StatusOf(bool isOn) {
    return isOn ? platform::ConsentStatus::Granted : platform::ConsentStatus::Revoked;
}

}  // namespace

// Read from the configuration on each call, with the default as the fallback. The consent text and
// the settings button share it, so both name the same page.
std::string PrivacyManager::PrivacyPolicyAddress() {
    return platform::Configuration::GetString(PrivacyPolicyUrlKey, DefaultPrivacyPolicyUrl);
}

// BuildConsentDialog copies the result into the dialog, so an address configured after the first
// showing does not reach the text of a dialog already built.
std::string PrivacyManager::SecondParagraph() {
    return std::string("Collection and processing of this information is in adherence with our Privacy Policy which "
           "we encourage you to go through carefully. The same can be viewed at (") +
           PrivacyPolicyAddress() + ").";
}

// The follow-up is replaced before the dialog shows, so an answer finds the one that belongs to
// this showing. Passing nullptr clears an earlier one.
void PrivacyManager::ShowConsentDialog(bool dismissible, Action followUpAction) {
    _followupAction = std::move(followUpAction);
    if (!mConsentDialog) mConsentDialog = BuildConsentDialog();
    // The dialog opens at the player's stored choices: only what was refused starts off.
    const auto stored = AppConsent::LoadAppConsent().value_or(AppConsent{});
    // Compares with Revoked and not with Granted, so a status that is neither still opens its
    // toggle on.
    const auto on = [](platform::ConsentStatus status) { return status != platform::ConsentStatus::Revoked; };
    // Set on every showing and not just at the build, since the same dialog object is used again
    // and the stored consent may have changed in between.
    mConsentDialog->SetToggleIsOn(AdsToggleId, on(stored.advertisingConsent));
    mConsentDialog->SetToggleIsOn(NotifsToggleId, on(stored.notificationConsent));
    mConsentDialog->SetToggleIsOn(AnalyticsToggleId, on(stored.analyticConsent));
    mConsentDialog->SetToggleIsOn(personalizedGameExperienceToggleID, on(stored.personalizedGameExperienceConsent));
    mConsentDialog->Show(dismissible);
}

std::shared_ptr<platform::ConsentDialog> PrivacyManager::BuildConsentDialog() {
    auto dialog = std::make_shared<platform::ConsentDialog>();
    dialog->SetTitle(DialogTitle);
    dialog->AppendText(FirstParagraph);
    dialog->AppendText(SecondParagraph());
    dialog->AppendText(ThirdParagraph);
    const std::string adNetworks = platform::Configuration::GetString(AdNetworksKey, DefaultAdNetworks);
    dialog->AppendToggle({AdsToggleId, "Advertising", AdsOnDescription + adNetworks, AdsOffDescription, true, true});
    // The one text fills both description places, so the wording is the same with the toggle on or
    // off. The personalized toggle below does likewise.
    dialog->AppendToggle(
        {NotifsToggleId, "Notifications", NotificationsDescription, NotificationsDescription, false, true});
    dialog->AppendToggle({AnalyticsToggleId, "Analytics", AnalyticsOnDescription, AnalyticsOffDescription, true, true});
    dialog->AppendToggle({personalizedGameExperienceToggleID, "Personalized Game Experiences", PersonalizedDescription,
                          PersonalizedDescription, false, true});
    dialog->AppendButton({AcceptButtonId, "Submit", SubmitTitleColor, SubmitBackgroundColor});

    // Emptied first so that the list holds just the handlers of the dialog being built.
    dialogSubscriptions_.clear();
    // The button id is ignored because Submit is the only button. With a second button, the
    // handler would have to look at the id before it takes the states as an answer.
    dialogSubscriptions_.push_back(dialog->Completed.Subscribe(
        [this](const std::string&, const platform::ConsentToggleStates& states) { OnAnswered(states); }));
    dialogSubscriptions_.push_back(
        dialog->Dismissed.Subscribe([this](const platform::ConsentToggleStates& states) { OnAnswered(states); }));
    // Logs only. The consent is taken from the states that come with the answer, not gathered from
    // these updates.
    dialogSubscriptions_.push_back(dialog->ToggleStateUpdated.Subscribe([](const std::string& id, bool isOn) {
        engine::Log::Debug("Consent toggle " + id + " is now " + (isOn ? "on" : "off"));
    }));
    return dialog;
}

// Starts from a fresh AppConsent, so a toggle missing from the states ends up with that type's
// default and not with the value stored before. A new toggle therefore needs both an entry in the
// dialog and a branch in ApplyToggle.
void PrivacyManager::OnAnswered(const platform::ConsentToggleStates& states) {
    AppConsent consent;
    for (const auto& [id, isOn] : states) ApplyToggle(consent, id, isOn);
    AppConsent::ApplyAppConsent(consent);
    AppConsent::SaveAppConsent(consent);
    // Comes after the consent is applied and saved, so a runtime that is first initialized here
    // starts with the player's answer already in place.
    InitialiseOrAlert();
    // Taken out first: the follow-up may ask for the dialog again, with a follow-up of its own.
    if (Action followUp = std::exchange(_followupAction, nullptr)) followUp();
}

// Each branch sets the consent field and the flag in the player's record, and all but the last
// also switch a service. Turning analytics off, for example, gives Revoked,
// CollectUserAnalytics(false) and SetUseAnalytics(false). An id that matches no branch changes
// nothing.
void PrivacyManager::ApplyToggle(AppConsent& consent, const std::string& toggleId, bool isOn) {
    auto& record = PlayerCloudDataManager::Instance();
    if (toggleId == AdsToggleId) {
        consent.advertisingConsent = StatusOf(isOn);
        record.CollectAdsAnalytics(isOn);
        platform::AdMediation::Current().SetGDPRConsent(isOn);
    } else if (toggleId == NotifsToggleId) {
        consent.notificationConsent = StatusOf(isOn);
        record.ShowNotification(isOn);
        GetSocialManager::Instance().ToggleNotification(isOn, nullptr, nullptr);
    } else if (toggleId == AnalyticsToggleId) {
        consent.analyticConsent = StatusOf(isOn);
        record.CollectUserAnalytics(isOn);
        QAnalyticsProjectSetting::SetUseAnalytics(isOn);
    } else if (toggleId == personalizedGameExperienceToggleID) {
        // No service is switched here: the choice goes into the consent and the record alone.
        consent.personalizedGameExperienceConsent = StatusOf(isOn);
        record.GameTunePrivacyConsent(isOn);
    }
}

// The runtime's own state decides. An answer given before it is initialized starts it, while a
// later one leaves it running and tells the player that the changes wait for the next launch.
void PrivacyManager::InitialiseOrAlert() {
    auto& runtime = platform::MobileServicesRuntime::Current();
    if (runtime.IsInitialized()) {
        platform::NativeAlert::Current().ShowAlert(UpdatedTitle, UpdatedMessage);
    } else {
        runtime.Initialize();
    }
}

}  // namespace vellora
