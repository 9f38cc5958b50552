#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/privacy/AppConsent.h"
#include "core/singletons/PersistentSingleton.h"
#include "engine/Event.h"
#include "platform/mobile/ConsentDialog.h"

namespace vellora {

// Asks the player for data-privacy consent with the mobile-services package's consent dialog (three texts,
// four toggles, "Submit") and applies the answer: to the saved record's four consent flags, the ad mediation's
// GDPR flag, the social service's push notifications, the analytics consent and the package's modules; then
// stores it as "EM_AppConsent" (AppConsent). The dialog is built at its first showing and kept for the run; each
// showing opens at the stored choices (a Revoked consent off, any other on). A dismissed dialog counts as
// answered with its toggles as they stand. One component for the whole run.
class PrivacyManager : public PersistentSingleton<PrivacyManager> {
public:
    static constexpr std::string_view TypeName = "PrivacyManager";
    using Action = std::function<void()>;

    static constexpr const char* AdsToggleId = "TG817130496";
    static constexpr const char* NotifsToggleId = "TG2003953664";
    static constexpr const char* AnalyticsToggleId = "TG1970496512";
    static constexpr const char* personalizedGameExperienceToggleID = "TG1721158656";
    static constexpr const char* AcceptButtonId = "1";

    // Configuration: the maker's privacy-policy page (in the second text and behind the settings button) and
    // the ad networks of the build with where their privacy policies are (after the advertising text).
    static constexpr const char* PrivacyPolicyUrlKey = "privacy.policy_url";
    static constexpr const char* DefaultPrivacyPolicyUrl = "https://www.corvanta.com/privacy-policy";
    static constexpr const char* AdNetworksKey = "privacy.ad_networks";
    static constexpr const char* DefaultAdNetworks =
        "no ad network: the ads of this build are served on this device and collect nothing.";

    static constexpr const char* FirstParagraph =
        "To ensure a better user experience, We at Corvanta seek your consent in collecting information regarding "
        "your usage of our app. We collect this information only for the purposes of advertising, analytics, push "
        "notifications and beta testing.";
    static constexpr const char* ThirdParagraph =
        "The following information is not mandatory to provide and users may opt to not provide the same. However, "
        "we recommend you provide us with this information as this would help you in enjoying all the features of "
        "our game, which will not be the case always if this information is withheld.";
    // The second text, with the configured privacy-policy address.
    static std::string SecondParagraph();
    static std::string PrivacyPolicyAddress();

    // Shows the consent dialog; `followUpAction` (replacing any earlier one) runs once it is answered.
    void ShowConsentDialog(bool dismissible, Action followUpAction);
    // Not dismissible, with no follow-up.
    void ShowConsentDialog() { ShowConsentDialog(false, nullptr); }

private:
    std::shared_ptr<platform::ConsentDialog> BuildConsentDialog();
    // Applies and stores the toggles' states, then runs the follow-up.
    void OnAnswered(const platform::ConsentToggleStates& states);
    // Sets the consent of one toggle in `consent` and everything that follows it.
    static void ApplyToggle(AppConsent& consent, const std::string& toggleId, bool isOn);
    static void InitialiseOrAlert();

    std::shared_ptr<platform::ConsentDialog> mConsentDialog;
    Action _followupAction;
    std::vector<engine::Subscription> dialogSubscriptions_;
};

}  // namespace vellora
