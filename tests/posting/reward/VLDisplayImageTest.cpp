/*
 * Plays the reward sequence on a bare scene and checks how it ends when a popup, a picture or a
 * known post kind is missing. Collect asks PostQueueManager to upload and reward, and the callback
 * set in the fixture passes the slot on to VLDisplayImage. The sequence then advances only as the
 * tests let time pass with Seconds; it pays the player and frees the slot along the way. Display,
 * gallery and tests share one player and one picture record, so changes made by one are seen by
 * the others.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "posting/ContentDoubles.h"
#include "posting/gallery/VLGalleryManager.h"
#include "posting/publish/PostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/DressupPostData.h"
#include "posting/reward/VLDisplayImage.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

// The reward screen's sequence without its page: what it does when parts of the scene are missing, and the
// state it keeps between the pay-out's calls.
class VLDisplayImageTest : public testing::ShellServicesTest {
protected:
    VLDisplayImageTest() {
        display.PlayerData = &player;
        display.DisplayData = &record;
        display.GalleryManager = &gallery;
        display.displayImage = &own;
        gallery.playerData = &player;
        gallery.displayData = &record;
        // Counts the level checks instead of running one, so a test can tell whether the sequence
        // got that far.
        gallery.checkLevel = [this] { ++levelChecks; };  // no popup names: the popup is missing
        record.GameSpriteHolder = testing::Picture("placeholder.svg");
        VLPlayerData::IsUploadFlowTutorialComplete(true);
        queue.SetRewardSlot(display, [this](const QueuedPost& slot) {
            // The order matters: CollectStarted drops the activity id of the previous post, and
            // the sequence started after it keeps any id that arrives from then on.
            display.CollectStarted();
            display.DisplayReward(slot.Index);
            return true;
        });
        Frames(1);
    }

    // Collects `slot` as a tap on its tile does.
    void Collect(int slot) { ASSERT_TRUE(queue.UploadPostAndRewardUser(slot, false)); }

    // Puts the post into the slot as already UPLOADED, so a test can collect it at once without
    // playing through a wait.
    void Queue(int slot, UserPostType kind, RewardType type) {
        UserPost post;
        post.type = kind;
        post.fakeLikes = 50;
        post.postData = kind == UserPostType::dressup ? DressupPostData{}.ToJsonText() : "{}";
        queue.Slot(slot).QueuePost(kind, post, type, Status::UPLOADED, 0);
    }

    engine::Node& services = TestScene().CreateRoot("Services");
    PostQueueManager& queue = services.AddComponent<PostQueueManager>();
    VLGalleryManager& gallery = services.AddComponent<VLGalleryManager>();
    VLDisplayImage& display = services.AddComponent<VLDisplayImage>();
    // The picture has a child node of its own, because the sequence switches that node off and the
    // components on services must keep running.
    engine::Image& own = services.AddChild("Own").AddComponent<engine::Image>();
    VLPlayerData player;
    VLDisplayImageData record;
    int levelChecks = 0;
};

TEST_F(VLDisplayImageTest, WithoutTheDeveloperMessageOrTheRewardPopupTheSequenceStillEnds) {
    testsupport::LogCapture log;
    player.post(VLDisplayImage::DeveloperMessagePost);
    Queue(0, UserPostType::food, RewardType::FoodV0);
    Collect(0);
    Seconds(5.2);
    EXPECT_TRUE(log.Contains("Popup not exist!"));
    EXPECT_EQ(queue.Slot(0).Status(), Status::AVAILABLE);
    // The count goes up by one, which shows that the post was paid although the message had
    // nothing to appear in.
    EXPECT_EQ(player.post(), VLDisplayImage::DeveloperMessagePost + 1);
    EXPECT_EQ(levelChecks, 1) << "the missing reward popup still lets the level check run";
}

TEST_F(VLDisplayImageTest, ASecondPlayIsRefusedUntilTheSlotIsFreed) {
    testsupport::LogCapture log;
    Queue(0, UserPostType::food, RewardType::FoodV0);
    Queue(1, UserPostType::food, RewardType::FoodV1);
    Collect(0);
    Seconds(2.0);
    // Calls the display directly, past the queue, while the first reward is 2 seconds into its
    // run. The refused call must neither restart the sequence nor pay for slot 1.
    display.DisplayReward(1);
    EXPECT_TRUE(log.Contains("still playing"));
    Seconds(3.2);
    EXPECT_EQ(player.post(), 1) << "paid once";
    EXPECT_FALSE(display.Playing());
    // Freeing slot 0 moves the post from slot 1 into it, so the slot reads UPLOADED here and not
    // AVAILABLE.
    EXPECT_EQ(queue.Slot(0).Status(), Status::UPLOADED) << "the second post moved up and waits for its own collect";
}

TEST_F(VLDisplayImageTest, APostOfNoKnownKindIsShownWithoutPictureNotPaidButItsSlotIsFreed) {
    testsupport::LogCapture log;
    Queue(0, UserPostType::food, RewardType::FoodV0);
    // The kind is changed after queueing, to a value outside the known 0 to 3. The sequence still
    // runs to its end, since stopping early would leave the slot taken.
    queue.Slot(0).PostType(static_cast<UserPostType>(7));
    Collect(0);
    Seconds(5.2);
    EXPECT_TRUE(log.Contains("Type not set for post!"));
    EXPECT_EQ(player.post(), 0);
    EXPECT_EQ(queue.Slot(0).Status(), Status::AVAILABLE);
}

TEST_F(VLDisplayImageTest, OnlyAMemeOrTravelPictureThatCouldNotBeHadShowsThePlaceholder) {
    const struct {
        UserPostType kind;
        bool placeholder;  // the record holds the placeholder (a failed meme or travel picture)
        bool shown;
    } cases[] = {{UserPostType::meme, true, true},
                 {UserPostType::travel, true, true},
                 {UserPostType::meme, false, false},
                 {UserPostType::dressup, true, false},  // an earlier post's picture is not this one's
                 {UserPostType::food, true, false}};
    // The picture shows only if both conditions hold: the kind is meme or travel, and the record
    // holds the placeholder itself. A dress-up or food post with the same record stays hidden.
    for (const auto& c : cases) {
        record.Image = c.placeholder ? record.GameSpriteHolder : testing::Picture("meme.svg");
        Queue(0, c.kind, RewardType::MemeV0);
        // Starts from a visible, older picture, so a hidden result proves that the sequence
        // cleared it and not that it was never set.
        own.SetArtFile("earlier.svg");
        own.GetNode().SetActive(true);
        Collect(0);
        Seconds(0.3);
        EXPECT_EQ(own.GetNode().ActiveSelf(), c.shown) << static_cast<int>(c.kind);
        EXPECT_EQ(own.ArtFile(), c.shown ? record.GameSpriteHolder->file : std::string());
        // Lets the sequence finish, so that slot 0 is free again for the next case.
        Seconds(5.0);
    }
}

TEST_F(VLDisplayImageTest, TheActivityIdGoesWhenACollectStartsAndIsKeptWheneverItArrives) {
    PostManager::OnPostUploadedToGetsocial.Invoke("activity-1");
    EXPECT_EQ(display.CurrentPostActivityId(), "activity-1");
    display.CollectStarted();
    EXPECT_FALSE(display.CurrentPostActivityId().has_value());
    // The sequence itself never forgets the answer, whenever it comes.
    Queue(0, UserPostType::food, RewardType::FoodV0);
    Collect(0);
    EXPECT_FALSE(display.CurrentPostActivityId().has_value()) << "the collect starts afresh";
    // This id arrives while the sequence is playing and must still be there after it has ended.
    PostManager::OnPostUploadedToGetsocial.Invoke("activity-2");
    Seconds(5.2);
    EXPECT_EQ(display.CurrentPostActivityId(), "activity-2");
}

}  // namespace
}  // namespace vellora
