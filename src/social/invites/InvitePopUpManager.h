#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "social/invites/InviteManager.h"

namespace vellora {

class DisplayTime;

// The invite popup's content: it hands its countdown, bar and text to the invite manager while it shows, and
// shows each tier with its claim button, which only a ready tier can use.
class InvitePopUpManager : public engine::Component {
public:
    static constexpr const char* ClaimLabel = "Claim";
    static constexpr const char* ClaimedLabel = "Claimed";

    engine::Ref<DisplayTime> displayTime;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> inviteAmountText;
    std::array<engine::Ref<engine::Button>, InviteManager::TierCount> claimButtons;
    std::array<engine::Ref<engine::Text>, InviteManager::TierCount> claimTexts;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ShowTiers();

    engine::Subscription changed_;
};

}  // namespace vellora
