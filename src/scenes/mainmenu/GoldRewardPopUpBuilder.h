#pragma once

namespace engine {
class Node;
}

namespace vellora {

class VLPremiumRewardManager;

// The premium reward popup: the view "GoldRewardPopUp" of "MainMenu", hidden at first, over a shade that keeps
// taps from the menu below: the money picture, the counting number ("Amount"), the coin picture, the closing
// sentence ("Sentence") and the "Continue" button, with VLPremiumRewardManager on the view's node.
class GoldRewardPopUpBuilder {
public:
    static VLPremiumRewardManager& Build(engine::Node& layer);
};

}  // namespace vellora
