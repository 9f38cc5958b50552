// A player one follower short of level 2 collects a post in the main menu: the level-up popup names the new
// level, its close offers the level's pack, and the pack bought through the store's sheet pays its currencies.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/tuning/LocalPlayerTuning.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/UserPost.h"
#include "progression/levels/LevelPackManager.h"
#include "progression/levels/LevelUpGameTune.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/tuning/GameTuneManager.h"

namespace vellora {
namespace {

const std::string Slots = "MainMenu/UploadPanel/Content/Slots/";
const std::string PackCard = "MainMenuPopups/LevelPackView/Card/";
const std::string StoreSheet = "MainMenuPopups/StoreSheet/Card/";

class ProgressionEndToEndTest : public testsupport::GameTest {
protected:
    ProgressionEndToEndTest() {
        platform::SettingsStore& stored = platform::Settings::Current();
        stored.SetInt("isTutorialPaused", 1);
        LeaveUploadedPost(stored);
        dynamic_cast<platform::LocalPlayerTuning&>(platform::PlayerTuning::Current())
            .SetAnswer(LevelUpGameTune::QuestionId, "level_pack_3");
        player.follower(2999);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
        GameTuneManager::Instance().Init();  // as the first load of the player's record does
        Seconds(1.0);
    }

    // Slot 0 holds an uploaded dress-up post.
    static void LeaveUploadedPost(platform::SettingsStore& stored) {
        DressupPostData outfit;
        outfit.gender = 1;
        outfit.Situation = 1;
        outfit.DressQuality = 3;
        UserPost post;
        post.type = UserPostType::dressup;
        post.fakeLikes = 120;
        post.followersFromPost = 40;
        post.postData = outfit.ToJsonText();
        post.description = "Level up";
        for (int i = 0; i < 4; ++i) post.comments.push_back({"Fan " + std::to_string(i), i, "", false, {}, " Nice! ", ""});
        stored.SetInt("queuedPost0Status", 4);
        stored.SetInt("queuedPost0Type", static_cast<int>(post.type));
        stored.SetString("queuedPost0Data", post.ToJsonText());
    }

    const platform::PopupRecord* Newest(const std::string& name) const {
        const platform::PopupRecord* found = nullptr;
        for (const auto& record : platform::Views::Current().Popups()) {
            if (record->templateName == name && record->shown) found = record.get();
        }
        return found;
    }

    std::vector<std::string> PackReminders() const {
        auto& channel = dynamic_cast<platform::LocalChannelNotificationScheduler&>(
            platform::ChannelNotificationScheduler::Current());
        std::vector<std::string> lines;
        for (const auto& pending : channel.Pending()) {
            if (pending.notification.title.starts_with("Level Pack")) {
                lines.push_back(pending.notification.title + " | " + pending.notification.text);
            }
        }
        return lines;
    }

    VLPlayerData& player = GameDataAssets::PlayerData();
};

TEST_F(ProgressionEndToEndTest, ACollectThatReachesLevelTwoShowsItsPopupThenItsPackWhichTheStoreSells) {
    player.ShowNotification(true);
    Tap(Slots + "Slot0/Actions/Collect");
    Seconds(6.0);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("UploadRewardPopUp", 0));
    Seconds(1.0);
    const platform::PopupRecord* levelUp = Newest("LevelUpPopUp");
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->labels, (std::vector<std::string>{"Reached Level 2! You Unlocked"}));
    EXPECT_EQ(player.PlayerLastLevel(), 2);

    ASSERT_TRUE(platform::Views::Current().PressPopupButton("LevelUpPopUp", 0));
    Seconds(2.0);
    ASSERT_TRUE(Visible("LevelPackView"));
    EXPECT_EQ(TextAt(PackCard + "Price"), "$9.99");
    EXPECT_EQ(TextAt(PackCard + "Money/Amount"), "1.5K Money");
    EXPECT_EQ(PackReminders(), (std::vector<std::string>{"Level Pack 2 | One Day to go!",
                                                         "Level Pack 2 | 6 Hours to go!",
                                                         "Level Pack 2 | 3 Hours to go!"}));

    const std::int32_t money = player.PremiumCurrency();
    const std::int32_t coins = player.NormalCurrency();
    Tap(PackCard + "BuyButton");
    EXPECT_EQ(player.PremiumCurrency(), money) << "the card only starts the purchase";
    Tap(StoreSheet + "BuyButton", 1.0);
    EXPECT_EQ(player.PremiumCurrency(), money + 1500);
    EXPECT_EQ(player.NormalCurrency(), coins + 75000);
    EXPECT_EQ(platform::Settings::Current().GetInt("LevelPackStatus2"), 1);
    EXPECT_TRUE(PackReminders().empty());
    EXPECT_FALSE(Visible("LevelPackView"));
}

}  // namespace
}  // namespace vellora
