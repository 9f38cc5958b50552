#pragma once

namespace engine {
class Node;
}

namespace vellora {

class InviteManager;

// The referral invites: the manager with its refresh timer (on the menu's services), the referral part of the
// popup "InviteFriendsPopUp" ("Card/Referrals": "Countdown", "Bar", "Amount" and the tiers "Tier0" … "Tier3",
// each with its "Claim" button) and the device's invite view ("InviteViewHost/InviteView": one button per
// channel, "Channels/<channel>", and "Close").
class InvitePopupBuilder {
public:
    static constexpr int RefreshDays = 7;
    static constexpr float BarMaximum = 15.0f;

    // Adds the referral part to the popup template and the invite view to the `popups` layer.
    static void Build(engine::Node& popups);
    static InviteManager& BuildManager(engine::Node& services);
};

}  // namespace vellora
