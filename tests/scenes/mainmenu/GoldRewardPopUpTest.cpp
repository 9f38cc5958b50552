// The premium reward popup as the main menu builds it: started by the weekly premium tile, counted up,
// credited, closed with its "Continue" button.
#include <string>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "progression/premium/VLPremiumRewardManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"

namespace vellora {
namespace {

constexpr const char* Popup = "MainMenuPopups/GoldRewardPopUp";

class GoldRewardPopUpTest : public testsupport::GameTest {
protected:
    GoldRewardPopUpTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }

    // The view's name comes from the manager, so the check follows the name the manager itself
    // uses.
    bool Shown() const { return platform::Views::Current().IsVisible("MainMenu", VLPremiumRewardManager::ViewName); }
};

TEST_F(GoldRewardPopUpTest, TheWeeklyRewardIsCountedCreditedAndClosedByContinue) {
    VLPremiumRewardManager* premium = VLPremiumRewardManager::Find();
    ASSERT_NE(premium, nullptr);
    EXPECT_FALSE(Shown());
    // This balance is the base for both later differences.
    const std::int32_t money = GameDataAssets::PlayerData().PremiumCurrency();

    premium->StartPremiumReward();
    Seconds(0.5);
    EXPECT_TRUE(Shown());
    const std::string button = std::string(Popup) + "/Card/ContinueButton";
    // Half a second in, the popup is up but its button must still refuse taps.
    EXPECT_FALSE(engine::Input::TakesTap(At(button))) << "no close before the count-up ends";

    Seconds(6.0);
    // The amount isn't known beforehand, so it is read back as the growth of the balance: 1000
    // before and 1450 after give 450, which lies within 200 to 2500 and must also be the number in
    // the sentence.
    const std::int32_t gained = GameDataAssets::PlayerData().PremiumCurrency() - money;
    EXPECT_GE(gained, 200);
    EXPECT_LE(gained, 2500);
    EXPECT_EQ(At(std::string(Popup) + "/Card/Sentence").GetComponent<engine::Text>()->GetText(),
              VLPremiumRewardManager::ReceivedText(gained));
    ASSERT_TRUE(engine::Input::TakesTap(At(button)));
    engine::Input::TapNode(At(button));
    Seconds(1.0);
    EXPECT_FALSE(Shown());
    // The same difference a second time shows that closing the popup credits nothing more.
    EXPECT_EQ(GameDataAssets::PlayerData().PremiumCurrency() - money, gained);
}

}  // namespace
}  // namespace vellora
