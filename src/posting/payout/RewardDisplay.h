#pragma once
#include "engine/Component.h"

namespace vellora {

// What the pay-out asks of the reward screen (VLDisplayImage): forget the published post of the last collect
// as a new one starts, play the collected post of a queue slot, and multiply the shown post's likes by one plus
// a boost multiplier. The reward screen implements it.
class RewardDisplay : public engine::Component {
public:
    virtual void CollectStarted() = 0;
    virtual void DisplayReward(int slot) = 0;
    virtual void BoostImage(float multiplier) = 0;
};

}  // namespace vellora
