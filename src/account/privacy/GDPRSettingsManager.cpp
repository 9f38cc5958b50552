/*
 * Decides whether the consent entry is visible, at once when the region is already known and
 * otherwise when the region check answers.
 */
#include "account/privacy/GDPRSettingsManager.h"

#include "account/privacy/GeoIpLocation.h"
#include "account/privacy/PrivacyManager.h"
#include "engine/Guard.h"

namespace vellora {

void GDPRSettingsManager::Start() {
    const auto show = [this](bool inEEA) {
        if (GDPRPanel) GDPRPanel->SetActive(inEEA);
    };
    if (auto known = GeoIpLocation::IsEEA()) {
        show(*known);
        return;
    }
    GeoIpLocation::Instance();
    // The answer may come later, and `show` uses this component, hence the Guard.
    GeoIpLocation::CheckEEAStatus(engine::Guard(*this, show), nullptr);
}

void GDPRSettingsManager::ButtonClick() { PrivacyManager::Instance().ShowConsentDialog(true, nullptr); }

}  // namespace vellora
