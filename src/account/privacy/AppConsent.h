#pragma once
#include <optional>
#include <string>

#include "platform/mobile/ConsentStatus.h"

namespace vellora {

// The player's answers to the consent dialog, kept in the stored settings under StorageKey as one JSON text
// with the four members in this order, statuses as numbers and no white space:
//   {"advertisingConsent":1,"notificationConsent":2,"analyticConsent":1,"personalizedGameExperienceConsent":1}
class AppConsent {
public:
    using ConsentStatus = platform::ConsentStatus;

    static constexpr const char* StorageKey = "EM_AppConsent";

    ConsentStatus advertisingConsent = ConsentStatus::Unknown;
    ConsentStatus notificationConsent = ConsentStatus::Unknown;
    ConsentStatus analyticConsent = ConsentStatus::Unknown;
    ConsentStatus personalizedGameExperienceConsent = ConsentStatus::Unknown;

    bool operator==(const AppConsent&) const = default;

    std::string ToJson() const;
    // The record of a stored text; nothing (logged) for one that is no JSON object holding the four members,
    // each a status 0, 1 or 2.
    static std::optional<AppConsent> FromJson(const std::string& text);

    // The stored record; nothing when the key holds none, or holds one that cannot be read (counted as none).
    static std::optional<AppConsent> LoadAppConsent();
    static void SaveAppConsent(const AppConsent& consent);
    // Hands the advertising and notification statuses to the mobile-services modules (platform::ModuleConsents):
    // Granted grants the module's consent, Revoked revokes it, Unknown changes nothing.
    static void ApplyAppConsent(const AppConsent& consent);
};

}  // namespace vellora
