#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DressupHandoverTest.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/UserPost.h"
#include "scenes/boot/GameDataAssets.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

constexpr const char* Caption = "Cake first, photos second";

// A dress-up post from the finished outfit to its reward: after the hand-over the player captions and uploads
// it, waits on the device clock, taps the ready tile, takes the reward popup and goes back.
class DressupRewardEndToEndTest : public e2e::DressupHandoverTest {
protected:
    DressupRewardEndToEndTest() { VLPlayerData::IsUploadFlowTutorialComplete(true); }

    const std::string Reward = "MainMenu/UploadedImagePanel/";
    const std::string Tile = "MainMenu/UploadPanel/Content/Slots/Slot0/";
};

TEST_F(DressupRewardEndToEndTest, AnUploadedOutfitCountsDownOnItsTileAndIsCollectedWithItsReward) {
    FinishOutfit();
    const std::string drawer = Drawer;
    ASSERT_EQ(Play("tap " + Compose + "Content/CaptionButton\n"
                   "wait 0.5\n"
                   "tap " + drawer + "CommentPanel/Options/Option0\n"
                   "tap " + drawer + "CommentPanel/TopFields/CompleteButton\n"
                   "wait 0.5\n"
                   "expect-text " + Compose + "Content/CaptionButton/Label " + Caption + "\n"
                   "tap " + Compose + "Content/UploadButton\n"
                   "wait 0.5\n"),
              0)
        << err.str();
    EXPECT_EQ(uploads, 1);
    ASSERT_EQ(PostQueueManager::Instance().Slot(0).Status(), Status::UPLOADING);
    // The upload may be followed by an advert, which the player skips.
    if (At("Adverts/AdScreen").ActiveInHierarchy()) {
        ASSERT_EQ(Play("tap Adverts/AdScreen/Card/Skip\nwait 0.5\n"), 0) << err.str();
    }
    const auto stored = PostQueueManager::Instance().Slot(0).PostData();
    ASSERT_TRUE(stored) << stored.Error();
    const std::int32_t likes = stored->fakeLikes;

    VLPlayerData& player = GameDataAssets::PlayerData();
    const std::int32_t posts = player.post();
    const std::uint64_t totalLikes = player.TotalLikesReceived();
    const std::uint64_t followers = player.follower();

    // The dress-up wait is two hours: the tile counts down on the device clock, then offers the collect.
    platform::Views::Current().Show("MainMenu", "UploadPanel");
    ASSERT_EQ(Play("wait 1\nclock +3600\nwait 1.2\n"), 0) << err.str();
    EXPECT_EQ(PostQueueManager::Instance().Slot(0).Status(), Status::UPLOADING) << "an hour to go";
    EXPECT_FALSE(At(Tile + "Actions/Collect").ActiveInHierarchy());
    ASSERT_EQ(Play("clock +3601\nwait 2\ntap " + Tile + "Actions/Collect\nwait 0.5\n"), 0) << err.str();
    EXPECT_TRUE(Visible("UploadedImagePanel"));
    EXPECT_FALSE(Visible("BottomPanel"));

    // The rows come a second apart, the post is paid and its slot freed, and the reward popup follows.
    ASSERT_EQ(Play("wait 5\n"
                   "expect-text " + Reward + "Content/Stats/Likes/Count " + std::to_string(likes) + "\n"
                   "expect-text " + Reward + "Content/Stats/Comments/Count 4\n"),
              0)
        << err.str();
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(platform::Views::Current().IsVisible("RewardPanel", "Comment" + std::to_string(row))) << row;
    }
    EXPECT_EQ(PostQueueManager::Instance().Slot(0).Status(), Status::AVAILABLE);
    EXPECT_EQ(player.post(), posts + 1);
    EXPECT_EQ(player.TotalLikesReceived(), totalLikes + static_cast<std::uint64_t>(likes));
    EXPECT_GT(player.follower(), followers);

    const auto timeline = Activities(platform::ActivitiesQuery::UserFeed(GetSocialManager::Instance().User().id));
    ASSERT_EQ(timeline.size(), 1u);
    const auto published = UserPost::FromJsonText(timeline[0].text);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->fakeLikes, likes);
    EXPECT_EQ(published->description, Caption);

    ASSERT_TRUE(platform::Views::Current().PressPopupButton("UploadRewardPopUp", 0));
    ASSERT_EQ(Play("wait 0.5\n"), 0) << err.str();
    // A post drawn with verified comments also brings their one-time hint, which the player closes first.
    if (engine::Node* hint = At("MainMenuPopups/DialogHolder").Find("Dialog(Clone)"); hint && hint->ActiveInHierarchy()) {
        ASSERT_EQ(Play("tap MainMenuPopups/DialogHolder/Dialog(Clone)/Card/Button\nwait 0.5\n"), 0) << err.str();
    }
    ASSERT_EQ(Play("tap " + Reward + "Header/BackButton\nwait 0.5\n"), 0) << err.str();
    EXPECT_FALSE(Visible("UploadedImagePanel"));
    EXPECT_TRUE(Visible("ProfilePanel"));
    EXPECT_TRUE(Visible("BottomPanel"));
}

}  // namespace
}  // namespace vellora
