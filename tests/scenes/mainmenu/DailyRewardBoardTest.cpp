// The daily reward board and the quest as the main menu builds them: the banner on the hub leads to the board
// in the shop, a watched video pays the selected tile, and the gallery releases the quest.
#include <string>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/settings/Settings.h"
#include "posting/gallery/VLGalleryManager.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/quests/VLQuestManager.h"
#include "progression/shop/VLShopManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

// Both paths start at the scene's MainMenu node. Board ends with a slash so that a child's path
// can be appended directly, while Banner names the node itself.
const std::string Board = "MainMenu/ShopPanel/Content/Packs/Content/DailyReward/";
const std::string Banner = "MainMenu/UploadPanel/Content/DailyRewardBanner";

class DailyRewardBoardTest : public testsupport::GameTest {
protected:
    // The flag and the setting are in place before the load, so the scene's first frames already
    // see them. The quest test depends on this order, since its quest is drawn at the start only
    // with the flag set.
    DailyRewardBoardTest() {
        Global::isRemoteAssetsLoaded = true;
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);
    }
    // The flag is static and outlives the fixture, so it is put back for the tests that run next
    // in the same process.
    ~DailyRewardBoardTest() override { Global::isRemoteAssetsLoaded = false; }

    static platform::LocalAdMediation& Ads() {
        // The cast is to a reference, so any other kind of mediation throws here instead of
        // letting a test go on without its scripted advert.
        return dynamic_cast<platform::LocalAdMediation&>(platform::AdMediation::Current());
    }
};

TEST_F(DailyRewardBoardTest, TheHubsBannerLeadsToTheBoardWhoseWatchedVideoPaysTheSelectedTile) {
    VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::UploadPanel, true);
    Seconds(0.6);
    ASSERT_TRUE(At(Banner).ActiveInHierarchy()) << "a new period's reward waits";
    Tap(Banner);
    ASSERT_TRUE(Visible("ShopPanel"));
    const float y = VLShopManager::Instance()->dailyrewardYPosition;
    EXPECT_GT(y, 0.0f) << "the board sits below the packs";
    // Scrolled as far as the column goes toward the board: the watch button is in sight.
    const engine::Rect view = At("MainMenu/ShopPanel/Content/Packs").WorldRect();
    const engine::Rect button = At(Board + "WatchAdButton").WorldRect();
    // World y grows upward from a rect's lower edge, so these two checks hold the button's bottom
    // and top within the view.
    EXPECT_GE(button.y, view.y);
    EXPECT_LE(button.y + button.height, view.y + view.height);
    EXPECT_TRUE(At(Board + "Groups/Group0/Tile0/Selected").ActiveSelf());

    const std::int32_t money = GameDataAssets::PlayerData().PremiumCurrency();
    const std::int32_t coins = GameDataAssets::PlayerData().NormalCurrency();
    // The outcome is scripted before the tap, because the tap is what asks for the video.
    Ads().ScriptOutcome(platform::LocalAdMediation::Outcome::Watched);
    Tap(Board + "WatchAdButton", 1.0);
    const DailyRewardData::RewardItem& tile = GameDataAssets::DailyRewards().rewardGroups[0][0];
    // The payout lies in a range, so the growth of the balance is held against the tile's two
    // limits and then reused to check the popup's sentence.
    const std::int32_t paid = GameDataAssets::PlayerData().PremiumCurrency() - money;
    EXPECT_GE(paid, tile.minRewardPremiumAmount);
    EXPECT_LE(paid, tile.maxRewardPremiumAmount);
    EXPECT_GE(GameDataAssets::PlayerData().NormalCurrency() - coins, tile.minRewardNormalAmount);
    EXPECT_TRUE(At(Board + "Groups/Group0/Tile0/Tick").ActiveSelf());
    EXPECT_TRUE(At(Board + "Groups/Group0/Tile1/Selected").ActiveSelf());
    Seconds(6.0);
    EXPECT_TRUE(Visible("GoldRewardPopUp"));
    // Searching backward from position 0 can match only at the very start, so this is a
    // starts-with test: with 300 paid, the sentence must begin "You have received 300 Premium and
    // ", and what follows is left open.
    EXPECT_EQ(TextAt("MainMenuPopups/GoldRewardPopUp/Card/Sentence").rfind("You have received " + std::to_string(paid) +
                                                                            " Premium and ",
                                                                        0),
              0u);
}

TEST_F(DailyRewardBoardTest, TheQuestRunsOnTheServicesAndTheGalleryReleasesIt) {
    engine::Node& services = At("MainMenuServices");
    ASSERT_NE(services.Find("Quests")->GetComponent<VLQuestManager>(), nullptr);
    EXPECT_TRUE(VLQuestData::IsQuestAssigned()) << "drawn at the start once the remote content is loaded";
    VLGalleryManager* gallery = services.GetComponent<VLGalleryManager>();
    // Both the component and its callback must be there before the test calls the callback in the
    // gallery's place.
    ASSERT_TRUE(gallery && gallery->questRewarded);
    gallery->questRewarded();
    EXPECT_FALSE(VLQuestData::IsQuestAssigned());
}

}  // namespace
}  // namespace vellora
