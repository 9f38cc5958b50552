#pragma once
#include <optional>

#include "engine/ServiceSlot.h"

namespace platform {

// The ad-mediation service. For now it holds the player's GDPR consent flag, which the mediation passes on to
// its ad networks; unset until the game sets it in this run. Main thread only.
class AdMediation : public engine::ServiceSlot<AdMediation> {
public:
    void SetGDPRConsent(bool consent) { gdprConsent_ = consent; }
    std::optional<bool> GDPRConsent() const { return gdprConsent_; }

private:
    std::optional<bool> gdprConsent_;
};

}  // namespace platform
