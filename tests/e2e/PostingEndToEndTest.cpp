/*
 * Takes one dress-up post through caption, tag, upload, waiting time and publishing, all in one
 * process. Scripts play the player's part, and after each stage the test reads the queue,
 * settings, reminders or social activities to see what it left. The stages must keep their order:
 * the post read from slot 0 after the upload is the one published later, and its reminder's id is
 * followed from pending to delivered.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DressupHandoverTest.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "posting/publish/PostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/DressupPostData.h"
#include "scenes/boot/GameDataAssets.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

// Expected from the first caption option. The button's label and the queued post must match it
// exactly, while the published post has the tag added.
constexpr const char* Caption = "Cake first, photos second";

// A dress-up post from the finished outfit to the published activities, for a player who allows reminders.
class PostingEndToEndTest : public e2e::DressupHandoverTest {
protected:
    // Allowed before the upload, since the test later looks for the reminder that queuing the post
    // sets.
    PostingEndToEndTest() { GameDataAssets::PlayerData().ShowNotification(true); }

    // Reads the slots in index order, so one comparison also shows that the slots beside the used
    // one stay AVAILABLE.
    std::vector<Status> Slots() {
        std::vector<Status> statuses;
        for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) {
            statuses.push_back(PostQueueManager::Instance().Slot(slot).Status());
        }
        return statuses;
    }
    platform::LocalCategoryNotificationScheduler& Reminders() {
        // Casting to a reference throws std::bad_cast when another kind of scheduler is current,
        // so the test fails there and not on a null pointer.
        return dynamic_cast<platform::LocalCategoryNotificationScheduler&>(
            platform::CategoryNotificationScheduler::Current());
    }
};

TEST_F(PostingEndToEndTest, ADressupOutfitIsCaptionedTaggedQueuedUploadedAndPublished) {
    // Made before the script opens the tag panel, where her chip is tapped. The returned id is
    // what the tag and the mention must carry.
    const std::string ann = Friend("Ann");
    FinishOutfit();

    const std::string drawer = Drawer;
    // The caption and the tag are confirmed on the compose screen before the upload is pressed, so
    // a failure there points to the drawer and not to the queue.
    ASSERT_EQ(Play("tap " + Compose + "Content/CaptionButton\n"
                   "wait 0.5\n"
                   "tap " + drawer + "CommentPanel/Options/Option0\n"
                   "tap " + drawer + "CommentPanel/TopFields/CompleteButton\n"
                   "wait 0.5\n"
                   "expect-text " + Compose + "Content/CaptionButton/Label " + Caption + "\n"
                   "tap " + Compose + "Content/Tags/TagButton\n"
                   "wait 0.5\n"
                   "tap " + drawer + "TagPanel/Friends/Content/FriendChip(Clone)\n"
                   "wait 0.2\n"
                   "tap " + drawer + "TagPanel/TagCompleteButton\n"
                   "wait 0.5\n"
                   "expect-text " + Compose + "Content/Tags/TagList/Badge(Clone)/Name Ann\n"
                   "tap " + Compose + "Content/UploadButton\n"
                   "wait 0.5\n"),
              0)
        << err.str();

    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(Slots(), (std::vector<Status>{Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    // The status is also written to the settings as the enum's number, not held only by the queue
    // object.
    EXPECT_EQ(platform::Settings::Current().GetInt("queuedPost0Status"), static_cast<int>(Status::UPLOADING));
    const auto stored = PostQueueManager::Instance().Slot(0).PostData();
    ASSERT_TRUE(stored) << stored.Error();
    // Kept for the rest of the test: publishing and the like count below use this copy, whatever
    // the slot holds by then.
    const UserPost post = *stored;
    EXPECT_EQ(post.type, UserPostType::dressup);
    EXPECT_EQ(post.description, Caption);
    EXPECT_EQ(post.taggedUsers, (std::vector<TaggedUser>{{"Ann", ann}}));
    EXPECT_EQ(post.comments.size(), 4u);
    const auto outfit = DressupPostData::FromJsonText(post.postData);
    ASSERT_TRUE(outfit);
    EXPECT_EQ(outfit->DressDetails, (std::vector<std::int32_t>{3, 8}));
    EXPECT_EQ(outfit->DressQuality, static_cast<std::int32_t>(DressQuality::Positive));
    // Fetched while the post is uploading, so the same reminder can be recognised after the wait
    // is over.
    const std::string reminder = PostQueueManager::Instance().Slot(0).NotificationId();
    const auto pending = Reminders().Pending();
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [&](const auto& n) { return n.id == reminder; }));

    // The dress-up wait is two hours; the device clock moves past it with the game running.
    ASSERT_EQ(Play("clock +7201\nwait 2\n"), 0) << err.str();
    // Two hours are 7200 seconds, so 7201 lies one past the end. Moving the clock runs no frames
    // by itself; the 2 seconds of waiting supply 120, in which the queue and the reminders can
    // notice the new time.
    EXPECT_EQ(Slots(), (std::vector<Status>{Status::UPLOADED, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    const auto delivered = Reminders().Delivered();
    EXPECT_TRUE(std::any_of(delivered.begin(), delivered.end(), [&](const auto& n) { return n.id == reminder; }));
    const auto stillPending = Reminders().Pending();
    // Delivery must also take the reminder off the pending list, or it would count as both.
    EXPECT_FALSE(std::any_of(stillPending.begin(), stillPending.end(), [&](const auto& n) { return n.id == reminder; }));

    // Collecting publishes the stored post.
    ASSERT_NE(PostManager::Instance(), nullptr);
    // Cleared just before publishing, so the Changed check at the end cannot be met by an earlier
    // change.
    PlayerRecord::Current().ClearChanged();
    PostManager::Instance()->CreatePost(UserPostType::dressup, post);
    // The feeds are read only after a few frames, which give the publishing time to finish.
    Frames(5);
    const auto fashion = Activities(platform::ActivitiesQuery::InTopic("fashion"));
    const auto timeline = Activities(platform::ActivitiesQuery::UserFeed(GetSocialManager::Instance().User().id));
    ASSERT_EQ(fashion.size(), 1u);
    ASSERT_EQ(timeline.size(), 1u);
    // One post goes out to two feeds, the fashion topic and the player's own, with the same text.
    EXPECT_EQ(fashion[0].text, timeline[0].text);
    const auto published = UserPost::FromJsonText(timeline[0].text);
    ASSERT_TRUE(published);
    // The tag is written as the friend's id, not the name: the caption, a blank, then @ and the
    // id.
    EXPECT_EQ(published->description, std::string(Caption) + " @" + ann);
    ASSERT_EQ(timeline[0].mentions.size(), 1u);
    EXPECT_EQ(timeline[0].mentions[0].userId, ann);

    // The timeline post is the player's best shot so far, and the record is to be saved.
    const auto& best = GameDataAssets::PlayerData().BestShots();
    ASSERT_TRUE(best.has_value());
    // Calling front on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(best->empty());
    EXPECT_EQ(best->front().id, timeline[0].id);
    EXPECT_EQ(best->front().likes, static_cast<std::uint32_t>(post.fakeLikes));
    EXPECT_TRUE(PlayerRecord::Current().Changed());
}

}  // namespace
}  // namespace vellora
