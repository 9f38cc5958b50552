// The weekly premium reward popup: the money bands, the count-up, the credit and the closing sentence.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "posting/rating/ScriptedInts.h"
#include "progression/premium/VLPremiumRewardManager.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

// Puts the reward popup on a hidden main-menu view, with scripted random numbers that decide the
// amount. The player starts with 30 premium, so a credit shows as an addition and a double credit
// would be noticed.
class VLPremiumRewardManagerTest : public testing::ShellServicesTest {
protected:
    VLPremiumRewardManagerTest() {
        lists.RewardTimeDistributions = {{{{0.5f, 40}, {1.0f, 60}}}};
        engine::Node& view = MainMenuView(VLPremiumRewardManager::ViewName, false);
        popup = &view.AddComponent<VLPremiumRewardManager>();
        popup->rewardListData = &lists;
        popup->playerData = &player;
        popup->premiumCreditText = &view.AddChild("Amount").AddComponent<engine::Text>();
        popup->finalPremiumCreditText = &view.AddChild("Sentence").AddComponent<engine::Text>();
        popup->premiumCurrencyImage = &view.AddChild("Money").AddComponent<engine::Image>();
        popup->normalCurrencyImage = &view.AddChild("Coin").AddComponent<engine::Image>();
        popup->continueButton = &view.AddChild("Continue").AddComponent<engine::CanvasGroup>();
        // Played counts a sound only when its record was found, so both sound groups are
        // registered beforehand.
        for (const char* sound : {VLPremiumRewardManager::CountSound, VLPremiumRewardManager::RewardSound}) {
            platform::AudioManager::Current().AddSoundGroup(sound);
        }
        player.PremiumCurrency(30);
    }

    // The next reward draws band `band`, then `value` inside it.
    void Draw(int band, int value) { random->ints = {band, value}; }

    bool Played(const std::string& sound) const {
        for (const auto& record : platform::AudioManager::Current().Records()) {
            if (record.sound == sound && record.found) return true;
        }
        return false;
    }

    // Installed by a member initializer, so the scripted source is in place before the constructor
    // body creates the popup.
    std::shared_ptr<testsupport::ScriptedInts> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedInts>());
    RewardListData lists;
    VLPlayerData player;
    VLPremiumRewardManager* popup = nullptr;
};

// The first number, 0 to 99, picks the band and the second the value in it: 0-30, 31-85, 86-97 and
// 98-99 are 31, 55, 12 and 2 in 100. Halves round up, so 225 becomes 250 and 1050 becomes 1100.
// Values outside a band end at its edge: 9999 gives 400 and -5 gives 2000. Rounding may pass the
// drawn range, as 599 becomes 600.
TEST_F(VLPremiumRewardManagerTest, AmountsFallInFourBandsRoundedToTheirSteps) {
    const struct {
        int band, value, amount;
    } cases[] = {
        {0, 200, 200},   {0, 224, 200},   {30, 225, 250},   {30, 9999, 400},  // 31 in 100: 200-400 by 50
        {31, 450, 450},  {85, 575, 600},  {85, 599, 600},                     // 55: 450-599 by 50
        {86, 1000, 1000}, {86, 1049, 1000}, {97, 1050, 1100}, {97, 1500, 1500},  // 12: 1000-1500 by 100
        {98, -5, 2000},  {99, 2449, 2400}, {99, 2500, 2500},                   // 2: 2000-2500 by 100
    };
    for (const auto& c : cases) {
        // Names the band and value in a failure message, since the cases share one expectation.
        SCOPED_TRACE(std::to_string(c.band) + " " + std::to_string(c.value));
        Draw(c.band, c.value);
        EXPECT_EQ(VLPremiumRewardManager::GetPremiumAmount(), c.amount);
    }
}

TEST_F(VLPremiumRewardManagerTest, TheWeeklyRewardCountsUpThenCreditsAndOffersTheClose) {
    // Band 86 rounds to hundreds, so 1234 becomes 1200.
    Draw(86, 1234);  // 1200
    popup->StartPremiumReward();
    EXPECT_TRUE(views->IsVisible("MainMenu", VLPremiumRewardManager::ViewName));
    EXPECT_EQ(popup->premiumCreditText->GetText(), "0");
    EXPECT_FALSE(popup->finalPremiumCreditText->GetNode().ActiveSelf());
    // The reward is premium currency, so the picture for the normal one stays off.
    EXPECT_FALSE(popup->normalCurrencyImage->GetNode().ActiveSelf());
    // Transparent and not clickable, so the player cannot close the popup before the reward has
    // been credited.
    EXPECT_EQ(popup->continueButton->Alpha(), 0.0f);
    EXPECT_FALSE(popup->continueButton->Interactable());

    Seconds(0.8);  // counting: nothing credited yet
    EXPECT_EQ(player.PremiumCurrency(), 30);
    EXPECT_NE(popup->premiumCreditText->GetText(), "0");
    EXPECT_TRUE(Played(VLPremiumRewardManager::CountSound));

    // At 2.8 seconds in all the count is over: 30 + 1200 = 1230 is credited, and the sentence,
    // button and reward sound arrive with it.
    Seconds(2.0);
    EXPECT_EQ(player.PremiumCurrency(), 1230);
    EXPECT_EQ(popup->finalPremiumCreditText->GetText(), "You have received 1,200 Premium");
    EXPECT_TRUE(popup->finalPremiumCreditText->GetNode().ActiveSelf());
    EXPECT_EQ(popup->continueButton->Alpha(), 1.0f);
    EXPECT_TRUE(popup->continueButton->Interactable());
    EXPECT_TRUE(Played(VLPremiumRewardManager::RewardSound));

    popup->ClosePremiumReward();
    // Leaves time for the view to hide, and for a second credit to show up if closing caused one.
    Seconds(1.0);
    EXPECT_FALSE(views->IsVisible("MainMenu", VLPremiumRewardManager::ViewName));
    EXPECT_EQ(player.PremiumCurrency(), 1230);  // credited once
}

// Hiding the view must neither lose the reward nor pay it twice. It is hidden at 0.3 seconds, in
// the middle of the count, and the player still ends with 30 + 300 = 330.
TEST_F(VLPremiumRewardManagerTest, APopupHiddenWhileCountingStillCreditsOnce) {
    Draw(0, 300);
    popup->StartPremiumReward();
    Seconds(0.3);
    views->Hide("MainMenu", VLPremiumRewardManager::ViewName, true);
    Seconds(3.0);
    EXPECT_EQ(player.PremiumCurrency(), 330);
}

// The sentence is built by a static method, so no scene or services are needed. The last case
// needs two commas, which shows that grouping repeats every three digits.
TEST(VLPremiumRewardManagerText, ThousandsAreSeparatedByCommas) {
    EXPECT_EQ(VLPremiumRewardManager::ReceivedText(250), "You have received 250 Premium");
    EXPECT_EQ(VLPremiumRewardManager::ReceivedText(2500), "You have received 2,500 Premium");
    EXPECT_EQ(VLPremiumRewardManager::ReceivedText(1234567), "You have received 1,234,567 Premium");
}

}  // namespace
}  // namespace vellora
