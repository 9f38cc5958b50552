/*
 * Runs one popup for two kinds of reward. Both entry points show the view, reset its texts, hide
 * the close button and start a count-up routine whose callback leads to Completed, which states
 * the reward and brings the button back. They differ in the money: the random reward pays the
 * player in its callback, while the one given its amounts only displays them.
 */
#include "progression/premium/VLPremiumRewardManager.h"

#include <cctype>
#include <utility>

#include "core/util/MathExtensions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/views/Views.h"
#include "shell/bars/VLTopPanel.h"
#include "shell/counters/VLPopupSystem.h"

namespace vellora {

namespace {

// The count-up's pops: each as short as it may be, with a pause between the steps of its timing list.
constexpr float PopDuration = 0.1f;
constexpr float TimePadding = 0.05f;
constexpr float CountSoundDuration = 0.2f;

}  // namespace

VLPremiumRewardManager* VLPremiumRewardManager::Find() {
    platform::View* view = platform::Views::Current().Find(Category, ViewName);
    return view ? view->GetNode().GetComponent<VLPremiumRewardManager>() : nullptr;
}

std::int32_t VLPremiumRewardManager::GetPremiumAmount() {
    engine::RandomSource& random = engine::Random::Current();
    const int band = random.NextInt(0, 100);
    // The draw runs from 0 to 99, as the upper bound is excluded. Up to 30 makes 31 values, 31 to
    // 85 makes 55, 86 to 97 makes 12, and 98 and 99 are left for the last line.
    if (band <= 30) return MathExtensions::Round(random.NextInt(200, 401), 50);
    // Rounding can lift the result past the drawn range: 574 becomes 550, but 575 to 599 become
    // 600.
    if (band <= 85) return MathExtensions::Round(random.NextInt(450, 600), 50);
    if (band <= 97) return MathExtensions::Round(random.NextInt(1000, 1501), 100);
    return MathExtensions::Round(random.NextInt(2000, 2501), 100);
}

namespace {

std::string Separated(std::int32_t amount) {
    std::string digits = std::to_string(amount);
    // Works from the right, so an inserted comma does not shift the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. The digit test stops at a minus sign, which
    // keeps -123 from turning into -,123.
    for (std::size_t at = digits.size(); at > 3 && std::isdigit(static_cast<unsigned char>(digits[at - 4])); at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

}  // namespace

std::string VLPremiumRewardManager::ReceivedText(std::int32_t amount) {
    return "You have received " + Separated(amount) + " Premium";
}

std::string VLPremiumRewardManager::ReceivedText(std::int32_t amount, std::int32_t gold) {
    return ReceivedText(amount) + " and " + Separated(gold) + " Gold";
}

void VLPremiumRewardManager::ShowContinue(bool shown) {
    if (engine::CanvasGroup* group = continueButton.Get()) {
        // Transparency alone would leave an unseen button that still takes taps, so all three
        // settings change together.
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}

void VLPremiumRewardManager::StartPremiumReward() {
    platform::Views::Current().Show(Category, ViewName);
    if (!rewardListData || !premiumCreditText) {
        engine::Log::Error("The premium reward popup is not set up");
        return;
    }
    // The view is reused, so the number, sentence and button left by an earlier reward are reset
    // before the new count.
    premiumCreditText->SetText("0");
    ShowContinue(false);
    if (finalPremiumCreditText) finalPremiumCreditText->GetNode().SetActive(false);
    // Drawn once and captured by value, so the number counted up, the sum credited and the sum in
    // the sentence are the same.
    const std::int32_t amount = GetPremiumAmount();
    if (normalCurrencyImage) normalCurrencyImage->GetNode().SetActive(false);
    // The amount is credited even if the popup goes before its count-up ends.
    auto completed = [player = playerData, self = engine::Ref<VLPremiumRewardManager>(this), amount] {
        // The player is reached through a reference of its own, not through the popup. Crediting
        // comes before Completed, so the top bar's roll-up starts from a balance that already
        // holds the reward.
        if (VLPlayerData* credited = player.Get()) {
            credited->PremiumCurrency(credited->PremiumCurrency() + amount);
        } else {
            engine::Log::Error("The premium reward has no player to credit");
        }
        if (VLPremiumRewardManager* popup = self.Get()) popup->Completed(ReceivedText(amount));
    };
    StartRoutine(VLPopupSystem::Instance().CreatePopString(
        premiumCreditText->GetNode(), 0, static_cast<std::uint64_t>(amount), PopDuration, PopDuration,
        rewardListData->GetRewardTimeList(), "", TimePadding, CountSound, CountSoundDuration, std::move(completed)));
}

void VLPremiumRewardManager::StartPremiumReward(std::int32_t premiumAmount, std::int32_t goldAmount) {
    platform::Views::Current().Show(Category, ViewName);
    if (!premiumCreditText) {
        engine::Log::Error("The premium reward popup is not set up");
        return;
    }
    premiumCreditText->SetText("0");
    ShowContinue(false);
    if (finalPremiumCreditText) finalPremiumCreditText->GetNode().SetActive(false);
    if (normalCurrencyImage) normalCurrencyImage->GetNode().SetActive(goldAmount != 0);
    // Captures no player: crediting here would pay a board tile twice.
    auto completed = [self = engine::Ref<VLPremiumRewardManager>(this), premiumAmount, goldAmount] {
        if (VLPremiumRewardManager* popup = self.Get()) popup->Completed(ReceivedText(premiumAmount, goldAmount));
    };
    StartRoutine(VLPopupSystem::Instance().PopString(*premiumCreditText, premiumAmount, engine::Vector2{1.05f, 1.05f},
                                                     0.25f, 15, CountSound, std::move(completed)));
}

void VLPremiumRewardManager::Completed(const std::string& sentence) {
    // The sentence is optional, but the close button must come back in either case, or the player
    // could not leave the popup by it.
    if (finalPremiumCreditText) {
        finalPremiumCreditText->SetText(sentence);
        finalPremiumCreditText->GetNode().SetActive(true);
    }
    ShowContinue(true);
    platform::AudioManager::Current().PlaySound(RewardSound);
    // A popup closed meanwhile leaves the roll-up to the top bar, which follows the money by itself.
    if (IsLive()) StartRoutine(RefreshTopPanel());
}

engine::Routine VLPremiumRewardManager::RefreshTopPanel() {
    co_await engine::WaitForSeconds{0.5f};
    // Looked up after the wait, not before it, because the top bar may have gone in that half
    // second.
    if (VLTopPanel* topPanel = VLTopPanel::Instance()) topPanel->RefreshPanel(0.3f, 3.0f);
}

void VLPremiumRewardManager::ClosePremiumReward() {
    platform::AudioManager::Current().PlaySound(CloseSound);
    // No money is handled here: the button takes taps only after Completed, and the random reward
    // is credited just before that.
    platform::Views::Current().Hide(Category, ViewName);
}

}  // namespace vellora
