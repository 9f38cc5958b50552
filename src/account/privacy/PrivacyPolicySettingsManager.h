#pragma once
#include "engine/Component.h"

namespace vellora {

// The settings entry that opens the maker's privacy-policy page (the configured address) in the browser.
class PrivacyPolicySettingsManager : public engine::Component {
public:
    // Reports PRIVACY_POLICY_BUTTON_CLICKED, then opens the page.
    void OpenPrivacyPolicy();
};

}  // namespace vellora
