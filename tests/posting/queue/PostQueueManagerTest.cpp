/*
 * Drives the post queue through its whole cycle, from building and queuing a post to its
 * countdown, reminder, pay-out and reset, and checks slot states after each step. A test sets up
 * the content doubles or stored settings, calls StartQueue, queues posts and then uses Pass to
 * move the device clock and let the countdowns poll. StartQueue has to come before the queue
 * pointer is used, since that pointer is null until then. State from an earlier run must be
 * written to the settings before StartQueue, because the queue picks it up as it starts.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/gamedata/VLGameData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "platform/settings/Settings.h"
#include "posting/queue/PostQueueFixture.h"
#include "posting/records/DressupPostData.h"
#include "progression/rewards/RewardManager.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {
namespace {

using testing::Hour;
using testing::Minute;
using testing::PostQueueTest;
using Status = QueuedPost::QueuedPostStatus;
using Statuses = std::vector<Status>;

TEST_F(PostQueueTest, AnEmptyQueueUploadsAtOnceWithTheKindsWait) {
    StartQueue();
    std::vector<int> queued;
    auto listening = PostQueueManager::OnPostQueued.Subscribe([&](int slot) { queued.push_back(slot); });
    ASSERT_TRUE(queue->QueuePost(UserPostType::dressup));
    EXPECT_EQ(queued, std::vector<int>{0});
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(queue->Slot(0).Timer().WaitTime(), 2 * Hour);
    EXPECT_EQ(queue->Slot(0).Timer().Status(), TimeController::TimeStatus::InProgress);

    const auto post = queue->Slot(0).PostData();
    ASSERT_TRUE(post) << post.Error();
    EXPECT_EQ(post->description, "Night out");
    ASSERT_EQ(post->comments.size(), 4u);
    EXPECT_GT(post->fakeLikes, 0);
    // The number of verified comments comes out of the random draw, so the test counts them in the
    // finished post and derives the expected reward type from that count instead of fixing a
    // number.
    const auto verified = std::count_if(post->comments.begin(), post->comments.end(),
                                        [](const UserComment& comment) { return comment.verified; });
    EXPECT_EQ(queue->Slot(0).RewardType, PostQueueManager::RewardTypeOf(UserPostType::dressup, int(verified)));
    EXPECT_EQ(post->followersFromPost, RewardManager::Instance().GetGoldRewardForPost(UserPostType::dressup, int(verified)));
    // The dress-up post stores the quality its fan comments were drawn for.
    const auto data = DressupPostData::FromJsonText(post->postData);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->DressQuality, static_cast<int>(DressQuality::Positive));
    EXPECT_EQ(data->DressDetails, (std::vector<std::int32_t>{3, 8}));
    EXPECT_EQ(data->AvatarBackgroundID, 4);
}

TEST_F(PostQueueTest, AWaitBehindAWaitingSlotAddsWhatIsLeftOfIt) {
    StartQueue();
    queue->QueuePost(UserPostType::dressup);
    Pass(50 * 60);  // 1 h 10 min left
    pictures.AddToGameItems(0, "Second", 0, {}, 1, 0);
    ASSERT_TRUE(queue->QueuePost(UserPostType::dressup));
    EXPECT_EQ(queue->Slot(1).Status(), Status::QUEUED);
    // The new wait is the remainder in front plus the kind's own wait: 2 h less 50 min leaves 1 h
    // 10 min, and 2 h on top gives 3 h 10 min.
    EXPECT_EQ(queue->Slot(1).Timer().WaitTime(), 3 * Hour + 10 * Minute);
    // With true as the last argument the slot in front is left out, so the answer is the bare 2 h
    // although slot 0 is still counting down.
    EXPECT_EQ(queue->GetPostWaitTime(UserPostType::dressup, 1, true), (WaitTimeStruct{0, 2, 0, 0}));
}

// The limit looks at the day fields alone, not at the full duration. 1 day 23 h plus 1 day has day
// fields 1 + 1 = 2, so the sum of 2 days 23 h stands, although it is longer than two days. 2 days
// 5 h plus 1 day has 2 + 1 = 3, so the remainder is dropped and the single day is used.
TEST_F(PostQueueTest, DaysAddingUpToMoreThanTwoLeaveTheKindsWaitAlone) {
    StartQueue();
    queue->waitTimes.staticWaitTimes.dressupWaitTime = {1, 0, 0, 0};
    const struct {
        std::uint64_t left;
        WaitTimeStruct wait;
    } cases[] = {
        {2 * 24 * Hour + 5 * Hour, {1, 0, 0, 0}},  // days 2 + 1 = 3
        {24 * Hour + 23 * Hour, {2, 23, 0, 0}},    // days 1 + 1 = 2
        {23 * Hour + 59 * Minute, {1, 23, 59, 0}},
    };
    const auto now = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    for (const auto& c : cases) {
        // Slot 0 is set up by hand to get remainders that queuing would not give. No time passes
        // between the start of the countdown and the question, so exactly c.left remains.
        queue->Slot(0).Timer().Create(now, c.left);
        queue->Slot(0).Timer().StartTimer();
        queue->Slot(0).Status(Status::UPLOADING);
        EXPECT_EQ(queue->GetPostWaitTime(UserPostType::dressup, 1, false), c.wait) << c.left;
    }
    // Behind an uploaded slot only the kind's own wait counts.
    queue->Slot(0).Status(Status::UPLOADED);
    // Slot 0 still holds the 23 h 59 min countdown of the last case. Its status alone takes it out
    // of the sum, which is why slot 1 then starts uploading at once with 24 h.
    EXPECT_EQ(queue->GetPostWaitTime(UserPostType::dressup, 1, false), (WaitTimeStruct{1, 0, 0, 0}));
    ASSERT_TRUE(queue->QueuePost(UserPostType::dressup, 1));
    EXPECT_EQ(queue->Slot(1).Status(), Status::UPLOADING);
    EXPECT_EQ(queue->Slot(1).Timer().WaitTime(), 24 * Hour);
}

TEST_F(PostQueueTest, TheFirstTutorialWaitsNothingThenThirtySeconds) {
    StartQueue();
    PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = false; });
    // An all-zero WaitTimeStruct means no wait, so the post queued next is finished by the first
    // poll after it.
    EXPECT_EQ(queue->GetPostWaitTime(UserPostType::travel, 0, false), WaitTimeStruct{});
    ASSERT_TRUE(queue->QueuePost(UserPostType::dressup));
    Pass(1);
    EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADED);

    VLPlayerData::IsFoodTutorialComplete(true);
    // Slot 1 in front is free, so nothing is added and the 30 seconds stand alone.
    EXPECT_EQ(queue->GetPostWaitTime(UserPostType::travel, 2, false), (WaitTimeStruct{0, 0, 0, 30}));
    TutorialController::SetTutorialPaused(true);
    EXPECT_EQ(queue->GetPostWaitTime(UserPostType::travel, 2, true), (WaitTimeStruct{0, 4, 0, 0}));
}

// Every countdown starts when its post is queued, and each wait includes those before it: 2, 4, 6
// and 8 h. Only the first waiting slot shows UPLOADING; the ones behind it stay QUEUED until their
// turn.
TEST_F(PostQueueTest, SlotsFillInOrderFinishOneAfterAnotherAndRefuseAFifthPost) {
    StartQueue();
    int full = 0;
    std::vector<int> complete;
    auto fullListening = PostQueueManager::OnQueueFull.Subscribe([&] { ++full; });
    auto completeListening = PostQueueManager::OnPostUploadComplete.Subscribe([&](int slot) { complete.push_back(slot); });
    for (int i = 0; i < 4; ++i) {
        pictures.AddToGameItems(0, "Look " + std::to_string(i), 0, {}, 0, 0);
        ASSERT_TRUE(queue->QueuePost(UserPostType::dressup));
    }
    // Only the post that takes the last free slot raises the event, so four posts give one call.
    EXPECT_EQ(full, 1);
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADING, Status::QUEUED, Status::QUEUED, Status::QUEUED}));
    EXPECT_EQ(queue->Slot(3).Timer().WaitTime(), 8 * Hour);

    testsupport::LogCapture log;
    EXPECT_FALSE(queue->QueuePost(UserPostType::dressup));
    EXPECT_EQ(log.Errors().size(), 1u);

    int uploaded = 0;
    auto slotListening = queue->Slot(0).OnPostUploaded.Subscribe([&] { ++uploaded; });
    // The extra second puts the clock past the end of the 2 h wait instead of right on it.
    Pass(2 * 3600 + 1);
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADING, Status::QUEUED, Status::QUEUED}));
    EXPECT_EQ(uploaded, 1);
    EXPECT_EQ(complete, std::vector<int>{0});
    EXPECT_EQ(queue->GetReadySlotsCount(), 1);

    // The total is now 8 h and 1 s, past the last wait. Three countdowns run out in one jump, and
    // completion must still be reported in slot order.
    Pass(6 * 3600);
    EXPECT_EQ(SlotStatuses(), (Statuses(4, Status::UPLOADED)));
    EXPECT_EQ(complete, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PostQueueTest, CollectingTheFirstSlotMovesTheOthersUpWithTheirCountdowns) {
    StartQueue();
    for (const char* caption : {"first", "second", "third"}) {
        pictures.AddToGameItems(0, caption, 0, {}, 0, 0);
        queue->QueuePost(UserPostType::dressup);
    }
    Pass(2 * 3600 + 1);
    ASSERT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADING, Status::QUEUED, Status::AVAILABLE}));
    // Read before collecting, because slots 1 and 2 take other contents once the posts move up.
    const std::uint64_t secondStart = queue->Slot(1).Timer().StartTime();
    const std::uint64_t thirdWait = queue->Slot(2).Timer().WaitTime();

    // The pay-out comes first, while slot 0 still holds the post; emptying it afterwards is the
    // step that gives up its contents.
    ASSERT_TRUE(queue->UploadPostAndRewardUser(0, false));
    queue->EmptyQueuedPost(0);
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADING, Status::QUEUED, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(CaptionOf(0), "second");
    EXPECT_EQ(CaptionOf(1), "third");
    // A moved post keeps its original start and its full 4 h wait. Restarting the countdown, or
    // cutting the wait to what is left, would change when it finishes.
    EXPECT_EQ(queue->Slot(0).Timer().StartTime(), secondStart);
    EXPECT_EQ(queue->Slot(0).Timer().WaitTime(), 4 * Hour);
    EXPECT_EQ(queue->Slot(1).Timer().WaitTime(), thirdWait);
    for (int slot = 2; slot < 4; ++slot) {
        EXPECT_EQ(queue->Slot(slot).Timer().Status(), TimeController::TimeStatus::Empty) << slot;
    }
    // 4 h and 1 s have now gone by since queuing, so the moved 4 h countdown is over, while the 6
    // h one behind it still runs.
    Pass(2 * 3600);
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE}));
}

TEST_F(PostQueueTest, AReminderIsScheduledOnlyWhileThePlayerAllowsThem) {
    StartQueue();
    queue->QueuePost(UserPostType::dressup);
    const auto pending = scheduler->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.title, "Woow! Selfie Uploaded");
    // The reminder is due when the upload ends, 2 h or 7200 s from now, and is given in UTC ticks,
    // whereas the countdowns start from local ticks.
    EXPECT_EQ(pending[0].fireUtcTicks, engine::Clock::Current().UtcTicks() + 2 * 3600 * engine::Clock::TicksPerSecond);
    EXPECT_EQ(queue->Slot(0).NotificationId(), pending[0].id);

    player.ShowNotification(false);
    // A marker value: if it is still there after queuing, the slot's reminder id was not touched
    // while reminders are off.
    queue->Slot(1).NotificationId("old");
    queue->QueuePost(UserPostType::dressup);
    EXPECT_EQ(scheduler->Pending().size(), 1u);
    EXPECT_EQ(queue->Slot(1).NotificationId(), "old");
}

TEST_F(PostQueueTest, EachKindIsBuiltFromItsOwnContent) {
    StartQueue();
    memes.genre = 1;
    memes.templateIndex = 0;
    memes.meme = 1;
    memes.caption = 1;
    memes.tags = {{"Ann", "u-ann"}};
    travel.country = 1;
    travel.place = 0;
    travel.tags = {{"Bo", "u-bo"}, {"Cy", "u-cy"}};
    food.postData = FoodPostData{}.ToJsonText();
    // A null postData means the food double's own text must come through unchanged; the other
    // kinds have their JSON built from the indices chosen above.
    const struct {
        UserPostType kind;
        const char* caption;
        const char* postData;
        std::size_t tags;
        const char* commentWord;
    } cases[] = {
        {UserPostType::meme, "caption b", R"({"ImageId":1,"MemeGenreId":1,"MemeTemplateId":0})", 1, "meme"},
        {UserPostType::travel, "sunny 0", R"({"ImageId":0,"countryId":1})", 2, "trip"},
        {UserPostType::food, "Yummy", nullptr, 0, "tasty"},
    };
    int slot = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(queue->QueuePost(c.kind)) << static_cast<int>(c.kind);
        const auto post = queue->Slot(slot).PostData();
        ASSERT_TRUE(post);
        EXPECT_EQ(post->type, c.kind);
        EXPECT_EQ(post->description, c.caption);
        EXPECT_EQ(post->postData, c.postData ? std::string(c.postData) : food.postData);
        EXPECT_EQ(post->taggedUsers.size(), c.tags);
        ASSERT_EQ(post->comments.size(), 4u);
        for (const auto& comment : post->comments) EXPECT_NE(comment.commentText.find(c.commentWord), std::string::npos);
        EXPECT_EQ(queue->Slot(slot).PostType(), c.kind);
        ++slot;
    }
}

// The stored state of a slot as an earlier run left it.
struct StoredSlot {
    // Status and type are plain integers, as in the settings, so that values outside the enums can
    // be stored too.
    int status;
    int type;
    std::string data;
    // Zero means that no countdown is stored for the slot.
    std::uint64_t waitMs;
};

TEST_F(PostQueueTest, AQueueLeftByAnEarlierRunIsTakenUpAndWhatMakesNoSenseIsFreed) {
    UserPost dressup;
    dressup.type = UserPostType::dressup;
    // One verified comment here and two in the meme below. The reward type is not among the stored
    // settings, so the queue must work it out again from the verified count, giving DressupV1 and
    // MemeV2.
    dressup.comments = {{"a", 0, "", true, {}, " hi ", ""}, {"b", 1, "", false, {}, " yo ", ""}};
    UserPost meme = dressup;
    meme.type = UserPostType::meme;
    meme.comments[1].verified = true;
    const StoredSlot stored[] = {
        {static_cast<int>(Status::UPLOADING), 0, dressup.ToJsonText(), Hour},  // ran out meanwhile
        {static_cast<int>(Status::QUEUED), 1, meme.ToJsonText(), 3 * Hour},
        {static_cast<int>(Status::BOOKED), 0, "", 0},
        {9, 0, dressup.ToJsonText(), 3 * Hour},
    };
    platform::SettingsStore& settings = platform::Settings::Current();
    // Taken before the clock moves, so the stored countdowns began 2 h before the queue starts:
    // the 1 h wait is over and the 3 h wait has 1 h left.
    const auto start = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    for (int slot = 0; slot < 4; ++slot) {
        const std::string key = "queuedPost" + std::to_string(slot);
        settings.SetInt(key + "Status", stored[slot].status);
        settings.SetInt(key + "Type", stored[slot].type);
        settings.SetString(key + "Data", stored[slot].data);
        settings.SetString(key + "NotificationId", "n" + std::to_string(slot));
        if (stored[slot].waitMs == 0) continue;
        // Countdowns have their own settings keys, numbered from FirstTimerId, and not the slot's
        // own prefix.
        const std::string timer = std::to_string(PostQueueManager::FirstTimerId + slot);
        settings.SetInt("TimeManagerStatus" + timer, static_cast<int>(TimeController::TimeStatus::InProgress));
        settings.SetString("TimeManagerStartTime" + timer, std::to_string(start));
        settings.SetString("TimeManagerWaitTime" + timer, std::to_string(stored[slot].waitMs));
    }
    clock->AdvanceSeconds(2 * 3600);

    // Capturing has to begin before StartQueue, since stored slots are judged while the queue
    // starts.
    testsupport::LogCapture log;
    StartQueue();
    Seconds(2);
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(queue->Slot(0).RewardType, RewardType::DressupV1);
    EXPECT_EQ(queue->Slot(1).RewardType, RewardType::MemeV2);
    EXPECT_EQ(queue->Slot(3).Timer().Status(), TimeController::TimeStatus::Empty);
    EXPECT_EQ(log.Errors().size(), 1u);  // the status 9; a stored booking only warns

    // Slot 1 needed one more hour. The error count must stay at one, so a freed slot is not
    // reported again by later polls.
    Pass(3601);
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADED, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The four cases are a type outside the known kinds, JSON cut off before its closing brace, an
// empty record and a negative status. Each must free the slot and log a single error, however many
// polls follow.
TEST_F(PostQueueTest, ASlotWithAnUnknownTypeOrAnUnreadableRecordIsFreedOnce) {
    UserPost post;
    const StoredSlot cases[] = {
        {static_cast<int>(Status::UPLOADING), 7, post.ToJsonText(), Hour},
        {static_cast<int>(Status::UPLOADED), 0, "{\"type\": 0", Hour},
        {static_cast<int>(Status::QUEUED), 2, "", Hour},
        {-3, 0, post.ToJsonText(), Hour},
    };
    for (const auto& c : cases) {
        platform::Settings::Current().DeleteAll();
        platform::Settings::Current().SetInt("queuedPost0Status", c.status);
        platform::Settings::Current().SetInt("queuedPost0Type", c.type);
        platform::Settings::Current().SetString("queuedPost0Data", c.data);
        // Keys for slot 0 written out in full; the 100 has to agree with
        // PostQueueManager::FirstTimerId.
        platform::Settings::Current().SetInt("TimeManagerStatus100", static_cast<int>(TimeController::TimeStatus::InProgress));
        platform::Settings::Current().SetString("TimeManagerWaitTime100", std::to_string(c.waitMs));
        testsupport::LogCapture log;
        // The queue of the previous case goes before the next one starts, with a frame in between.
        // On the first pass there is none yet, hence the check.
        if (queue) engine::Engine::Current().Destroy(queue->GetNode());
        Frames(1);
        StartQueue();
        Pass(2 * 3600);
        EXPECT_EQ(queue->Slot(0).Status(), Status::AVAILABLE) << c.status << " " << c.type << " " << c.data;
        EXPECT_EQ(queue->Slot(0).Timer().Status(), TimeController::TimeStatus::Empty);
        EXPECT_EQ(log.Errors().size(), 1u) << c.data;
    }
}

TEST_F(PostQueueTest, APostThatCannotBeBuiltIsNotQueuedAndItsSlotStaysFree) {
    StartQueue();
    queue->memeData = nullptr;
    memes.meme = 5;
    pictures._tempImageData.IsAvailable(true);
    food.postData = "{not a meal";
    // Books slot 0 ahead of the post. The refusal that follows must also give the booking back, or
    // the slot would not be AVAILABLE at the end.
    const int booked = queue->GetAvailableQueueIndex(true);
    ASSERT_EQ(booked, 0);
    testsupport::LogCapture log;
    EXPECT_FALSE(queue->QueuePost(UserPostType::meme, booked));
    EXPECT_FALSE(queue->QueuePost(UserPostType::dressup));
    EXPECT_FALSE(queue->QueuePost(UserPostType::food));
    EXPECT_FALSE(queue->QueuePost(static_cast<UserPostType>(4)));
    // With the meme source back in place, the last refusal is down to the index 5, which the small
    // catalogue does not have. That makes five refusals with one error each.
    queue->memeData = &memes;
    EXPECT_FALSE(queue->QueuePost(UserPostType::meme));
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_EQ(SlotStatuses(), (Statuses(4, Status::AVAILABLE)));
    EXPECT_TRUE(scheduler->Pending().empty());
}

TEST_F(PostQueueTest, ResettingTheQueueCancelsEveryCountdownAndReminder) {
    StartQueue();
    queue->QueuePost(UserPostType::dressup);
    queue->QueuePost(UserPostType::dressup);
    ASSERT_EQ(scheduler->Pending().size(), 2u);
    queue->ResetQueue();
    EXPECT_EQ(SlotStatuses(), (Statuses(4, Status::AVAILABLE)));
    EXPECT_TRUE(scheduler->Pending().empty());
    // The longer of the two waits was 4 h, so a countdown that had survived the reset would have
    // finished within this day and shown up as a ready slot.
    Pass(24 * 3600);
    EXPECT_EQ(SlotStatuses(), (Statuses(4, Status::AVAILABLE)));
    EXPECT_EQ(queue->GetReadySlotsCount(), 0);
}

TEST_F(PostQueueTest, DressUpFanCommentsFitTheRatedQuality) {
    // Every group's texts name their quality; the stored quality is Positive.
    comments.gameComments.clear();
    for (const auto& [quality, name] : DressQualityNames) {
        VLCommentsPlayerData::GameComments group{quality, {}, false};
        // Gives texts such as Positive0 to Positive3, so a comment shows which group it was drawn
        // from.
        for (int i = 0; i < 4; ++i) group.comments.push_back({true, true, std::string(name) + std::to_string(i)});
        comments.gameComments.push_back(group);
    }
    StartQueue();
    // Several seeds, so that a single lucky draw cannot pass the test. The reset in each round
    // frees slot 0; without it the fifth post would be refused.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(seed));
        queue->ResetQueue();
        ASSERT_TRUE(queue->QueuePost(UserPostType::dressup));
        const auto post = queue->Slot(0).PostData();
        ASSERT_TRUE(post);
        for (const auto& comment : post->comments) {
            // Verified comments are left out of the check; only the unverified ones must come from
            // the group of the stored quality.
            if (!comment.verified) {
                EXPECT_NE(comment.commentText.find("Positive"), std::string::npos) << comment.commentText;
            }
        }
    }
}

TEST_F(PostQueueTest, AnOutOfRangeSlotIsReportedWithoutAStatus) {
    StartQueue();
    testsupport::LogCapture log;
    // Valid slots run from 0 to 3, so 4 and -1 are the nearest values outside. The result is empty
    // for them, which keeps a bad index distinct from a slot that is AVAILABLE.
    EXPECT_FALSE(queue->GetQueueSlotStatus(4));
    EXPECT_FALSE(queue->GetQueueSlotStatus(-1));
    EXPECT_TRUE(log.Contains("Invalid Slot Index 4"));
    EXPECT_EQ(queue->GetQueueSlotStatus(0), Status::AVAILABLE);
}

}  // namespace
}  // namespace vellora
