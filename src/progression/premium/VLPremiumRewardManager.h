#pragma once
#include <cstdint>
#include <string>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "progression/rewards/RewardListData.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace vellora {

// The premium reward popup (the view "GoldRewardPopUp" of "MainMenu"), on the view's own node: the weekly random
// premium reward draws a money amount, counts it up, then says what was received, credits it and rolls the top
// bar's counters; a daily board tile, which the board has credited already, is only counted up and stated. The
// close button shows only once the count-up is done; the reward is credited by then.
class VLPremiumRewardManager : public engine::Component {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* ViewName = "GoldRewardPopUp";
    static constexpr const char* CountSound = "PremiumPopupSFX";
    static constexpr const char* RewardSound = "PremiumRewardSFX";
    static constexpr const char* CloseSound = "ClickSFX";

    RewardListData* rewardListData = nullptr;
    engine::Ref<VLPlayerData> playerData;
    // The counting number and the closing sentence.
    engine::Ref<engine::Text> premiumCreditText;
    engine::Ref<engine::Text> finalPremiumCreditText;
    // The money picture, and the coin picture (shown only when coins are part of the reward).
    engine::Ref<engine::Image> premiumCurrencyImage;
    engine::Ref<engine::Image> normalCurrencyImage;
    // The close button's group: transparent and untappable until the count-up is done.
    engine::Ref<engine::CanvasGroup> continueButton;

    // The popup of the loaded main menu; null when there is none.
    static VLPremiumRewardManager* Find();

    // The weekly random premium reward: shows the popup and counts a GetPremiumAmount up.
    void StartPremiumReward();
    // A daily board tile, already credited by the board: shows the popup, counts the money up and says what
    // came in, coins included.
    void StartPremiumReward(std::int32_t premiumAmount, std::int32_t goldAmount);
    // A money amount from four bands: 200-400 in steps of 50 (31 in 100), 450-599 in steps of 50 (55), 1000-1500
    // in steps of 100 (12), 2000-2500 in steps of 100 (2), each rounded to its step, halves up.
    static std::int32_t GetPremiumAmount();
    // The close button: hides the popup.
    void ClosePremiumReward();

    // "You have received " + `amount` with thousands separated by commas + " Premium".
    static std::string ReceivedText(std::int32_t amount);
    // The same + " and " + `gold` (thousands separated) + " Gold".
    static std::string ReceivedText(std::int32_t amount, std::int32_t gold);

private:
    // The closing look once the count-up is done: the sentence, the close button, the sound, the top bar.
    void Completed(const std::string& sentence);
    void ShowContinue(bool shown);
    engine::Routine RefreshTopPanel();
};

}  // namespace vellora
