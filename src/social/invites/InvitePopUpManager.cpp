/*
 * Connects the invite popup's widgets to the InviteManager instance. On enabling, it hands over
 * the time display, bar and text for the manager to fill, and binds the claim buttons to
 * RewardPlayer. A claim that succeeds leads to the manager's Changed event, which redraws the
 * tiers here.
 */
#include "social/invites/InvitePopUpManager.h"

#include <cstddef>

#include "core/time/DisplayTime.h"
#include "engine/Guard.h"

namespace vellora {

// Points the references at the clone's own widgets; otherwise the copy would go on driving those
// of its source.
void InvitePopUpManager::OnInstantiated(const engine::CloneMap& map) {
    displayTime = map.Remap(displayTime);
    progressBar = map.Remap(progressBar);
    inviteAmountText = map.Remap(inviteAmountText);
    for (auto& button : claimButtons) button = map.Remap(button);
    for (auto& text : claimTexts) text = map.Remap(text);
}

void InvitePopUpManager::OnEnable() {
    InviteManager* manager = InviteManager::Instance.Get();
    if (!manager) return;
    manager->InvitePopupDisplayTime = displayTime;
    manager->InviteBar = progressBar;
    manager->InviteAmountText = inviteAmountText;
    for (std::size_t i = 0; i < claimButtons.size(); ++i) {
        if (!claimButtons[i]) continue;
        // OnEnable runs each time the popup shows, so without this the listeners would pile up and
        // one click would claim several times.
        claimButtons[i]->onClick.RemoveAllListeners();
        claimButtons[i]->onClick.AddListener(engine::Guard(*this, [i] {
            if (InviteManager* owner = InviteManager::Instance.Get()) owner->RewardPlayer(static_cast<int>(i));
        }));
    }
    changed_ = manager->Changed.Subscribe([this] { ShowTiers(); });
    ShowTiers();
}

void InvitePopUpManager::OnDisable() { changed_ = {}; }

// The button's index is the tier id. Only a ready tier can be clicked; an unreached and a claimed
// one are both locked and differ by their label.
void InvitePopUpManager::ShowTiers() {
    for (std::size_t i = 0; i < claimButtons.size(); ++i) {
        const auto status = InviteManager::GetRewardStatus(static_cast<int>(i));
        if (claimButtons[i]) claimButtons[i]->SetInteractable(status == InviteManager::ReferralRewardStatus::Ready);
        if (claimTexts[i]) {
            claimTexts[i]->SetText(status == InviteManager::ReferralRewardStatus::Used ? ClaimedLabel : ClaimLabel);
        }
    }
}

}  // namespace vellora
