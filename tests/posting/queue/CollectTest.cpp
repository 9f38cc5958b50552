/*
 * Follows a queued post from a tap on its slot to the moment the slot is freed. A waiting post
 * opens the upload-now popup, where paying finishes it early; an uploaded one goes straight to the
 * pay-out, which the fixture records in paidOut. One collect runs at a time and holds its slot
 * until EmptyQueuedPost() reports its end, after which the posts behind move up. Paying also
 * shortens the waits and moves the reminders of the posts behind. Time matters twice: advancing
 * the clock changes how long a post has left, while running frames lets the queue poll and notice
 * it.
 */
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/time/DisplayTime.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/PopupRecord.h"
#include "posting/queue/PostQueueFixture.h"
#include "progression/shop/VLShopManager.h"
#include "shell/analytics/RESOURCE_FLOW_TYPE.h"

namespace vellora {
namespace {

using testing::Hour;
using testing::Minute;
using Status = QueuedPost::QueuedPostStatus;
using Statuses = std::vector<Status>;

// The queue with the upload-now popup, its countdown and a shop over the player's money; slots are filled by
// hand with the waits each case needs.
class CollectTest : public testing::PostQueueTest {
protected:
    CollectTest() {
        StartQueue();
        engine::Node& root = scene.CreateRoot(PostQueueManager::UploadNowPopup);
        // The order in which slots are added is what the cases rely on: label 0 is the heading and
        // label 1 the price, button 0 pays and button 1 closes.
        platform::Popup& popup = views->RegisterTemplate(PostQueueManager::UploadNowPopup, root);
        popup.AddLabelSlot(root.AddChild("Heading").AddComponent<engine::Text>());
        popup.AddLabelSlot(root.AddChild("Price").AddComponent<engine::Text>());
        popup.AddImageSlot(root.AddChild("Picture").AddComponent<engine::Image>());
        popup.AddButtonSlot(root.AddChild("Pay").AddComponent<engine::Button>());
        popup.AddButtonSlot(root.AddChild("Close").AddComponent<engine::Button>());
        engine::Node& countdown = scene.CreateRoot("Countdown");
        auto& display = countdown.AddComponent<DisplayTime>();
        display.oneLineTime = true;
        display.timeText = {&countdown.AddComponent<engine::Text>()};
        queue->popupDisplayTime = &display;

        engine::Node& shopNode = scene.CreateRoot("Shop");
        shopNode.AddComponent<VLShopManager>().playerData = &player;
        // Enough for a one-hour skip at 31, and a round figure from which the spend is easy to
        // read.
        player.PremiumCurrency(100);
        Frames(1);
        // Discards the events sent during set-up, so that a case sees just its own.
        TakeEvents();
    }

    // Puts a post of `kind`, captioned `caption`, in `slot` with `status` and a countdown of `waitMs` from now.
    void Fill(int slot, UserPostType kind, Status status, std::uint64_t waitMs, const std::string& caption = "") {
        UserPost post;
        post.type = kind;
        post.description = caption;
        // Writes straight into the slot, past the queue's own rules, which lets a case build
        // states such as a short wait behind a long one.
        queue->Slot(slot).QueuePost(kind, post, RewardType::NoReward, status, waitMs);
    }

    std::uint64_t WaitOf(int slot) const { return queue->Slot(slot).Timer().WaitTime(); }

    // Null means that no popup was opened so far; a popup that was closed stays in the list and is
    // still returned.
    const platform::PopupRecord* LastPopup() const { return views->Popups().empty() ? nullptr : views->Popups().back().get(); }

    Statuses SlotStatuses() const {
        Statuses statuses;
        for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) statuses.push_back(queue->Slot(slot).Status());
        return statuses;
    }
};

TEST_F(CollectTest, TheSkipPriceIsOfTheTimeLeftWhileUploadingElseOfTheKindsFixedWait) {
    // The price does not grow in step with the time: an hour costs 31 where 60 single minutes
    // would cost 60.
    const struct {
        int seconds;
        int price;
    } cases[] = {{0, 0}, {60, 1}, {3'600, 31}, {86'400, 685}};
    for (const auto& c : cases) {
        queue->ResetQueue();
        // The last of the four numbers is seconds. Slot 1 gets the same duration as slot 0 but as
        // its kind's fixed wait, so both prices must agree although its own countdown runs for ten
        // days.
        queue->waitTimes.staticWaitTimes.memeWaitTime = {0, 0, 0, c.seconds};
        Fill(0, UserPostType::dressup, Status::UPLOADING, static_cast<std::uint64_t>(c.seconds) * 1'000);
        // Waiting behind slot 0 for much longer than its kind's wait.
        Fill(1, UserPostType::meme, Status::QUEUED, 10 * 24 * Hour);
        EXPECT_EQ(queue->GetPostSkipCost(0), c.price) << c.seconds;
        EXPECT_EQ(queue->GetPostSkipCost(1), c.price) << c.seconds;
    }
    queue->Slot(1).PostType(static_cast<UserPostType>(6));
    // A kind without a wait time has no price, and the call throws instead of offering the skip
    // for free.
    EXPECT_THROW(queue->GetPostSkipCost(1), std::out_of_range);
}

TEST_F(CollectTest, ATapDoesWhatTheSlotsStatusAsks) {
    testsupport::LogCapture log;
    queue->QueueItemClicked(0);  // free: nothing
    queue->Slot(0).Status(Status::BOOKED);
    queue->QueueItemClicked(0);
    EXPECT_TRUE(log.Contains("booked"));
    EXPECT_EQ(LastPopup(), nullptr);
    EXPECT_TRUE(paidOut.empty());

    // The first of the four numbers is days. Travel therefore costs 685, the price of 86,400
    // seconds, even though slot 1 has a countdown of 3 hours; the uploading slot 0 is priced by
    // its remaining hour at 31.
    queue->waitTimes.staticWaitTimes.travelWaitTime = {1, 0, 0, 0};
    Fill(0, UserPostType::dressup, Status::UPLOADING, Hour);
    Fill(1, UserPostType::travel, Status::QUEUED, 3 * Hour);
    const struct {
        int slot;
        std::vector<std::string> labels;
        std::string picture;
    } waiting[] = {
        {0, {"Dressup Upload Rewards", "Upload Now  <sprite=0>     31"}, "QueuePopupDressup"},
        {1, {"Travel Upload Rewards", "Upload Now  <sprite=0>     685"}, "QueuePopupTravel"},
    };
    for (const auto& c : waiting) {
        queue->QueueItemClicked(c.slot);
        const platform::PopupRecord* popup = LastPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->labels, c.labels);
        EXPECT_EQ(popup->images, std::vector<std::string>{c.picture});
        EXPECT_TRUE(popup->shown);
        // The countdown starts a moment after the popup.
        engine::Text& countdown = *queue->popupDisplayTime->timeText[0];
        // Emptied by hand, so that the first text written by this popup's countdown can be told
        // from the text of the previous one.
        countdown.SetText("");
        Frames(1);
        EXPECT_EQ(countdown.GetText(), "");
        Seconds(0.3);
        EXPECT_NE(countdown.GetText(), "");
        ASSERT_TRUE(views->PressPopupButton(PostQueueManager::UploadNowPopup, 1));  // close: nothing is paid
        EXPECT_TRUE(LastPopup()->hidden);
        // Lets the closing finish before the next popup of the same template is opened.
        Frames(2);
    }
    EXPECT_EQ(player.PremiumCurrency(), 100);
    EXPECT_TRUE(paidOut.empty());

    // An uploaded slot is collected at once, without a popup, and its reminder is left alone.
    const std::size_t popups = views->Popups().size();
    // Setting the status directly skips the waiting, which leaves the reminder booked below as the
    // one thing that could change on collecting.
    queue->Slot(0).Status(Status::UPLOADED);
    queue->ScheduleNotification(UserPostType::dressup, Hour, 0);
    const std::string reminder = queue->Slot(0).NotificationId();
    queue->QueueItemClicked(0);
    EXPECT_EQ(paidOut, std::vector<int>{0});
    EXPECT_EQ(views->Popups().size(), popups);
    EXPECT_EQ(queue->Slot(0).NotificationId(), reminder);
    EXPECT_EQ(scheduler->Pending().size(), 1u);
}

TEST_F(CollectTest, PayingFinishesTheSlotRecordsTheSpendAndCollectsIt) {
    Fill(0, UserPostType::dressup, Status::UPLOADING, Hour, "first");
    Fill(1, UserPostType::meme, Status::QUEUED, 3 * Hour, "second");
    queue->ScheduleNotification(UserPostType::dressup, Hour, 0);
    ASSERT_EQ(scheduler->Pending().size(), 1u);

    queue->QueueItemClicked(0);
    ASSERT_TRUE(views->PressPopupButton(PostQueueManager::UploadNowPopup, 0));
    // One hour left costs 31, so 100 becomes 69.
    EXPECT_EQ(player.PremiumCurrency(), 69);
    EXPECT_EQ(paidOut, std::vector<int>{0});
    // The paid slot stays UPLOADED while its reward is shown, but the queued post behind it starts
    // uploading at once instead of waiting for the screen to end.
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_NE(queue->Slot(0).Timer().Status(), TimeController::TimeStatus::InProgress);
    // Its reminder is cancelled; the one left is of slot 1, which now comes sooner.
    EXPECT_EQ(queue->Slot(0).NotificationId(), "");
    ASSERT_EQ(scheduler->Pending().size(), 1u);
    EXPECT_EQ(scheduler->Pending()[0].id, queue->Slot(1).NotificationId());
    EXPECT_EQ(queue->CurrentlyRewardedPostIndex(), 0);
    // Events are delivered over the following frames, so they are read after two of them.
    Frames(2);
    bool spent = false;
    for (const auto& event : TakeEvents()) {
        // Other events may be sent along with the payment, so the spend is searched for among
        // them. The amount has to be the price that was taken, 31, as a float.
        spent = spent || event == Event(ANALYTICS_EVENTS::NEW_RESOURCE_EVENT,
                                        AnalyticsParameters{{"flowType", ToAnalyticsValue(RESOURCE_FLOW_TYPE::SINK)},
                                                            {"currency", std::string("VelloraMoney")},
                                                            {"amount", 31.0f},
                                                            {"itemType", std::string("InstantUpload")},
                                                            {"itemId", std::string("post_upload")}});
    }
    EXPECT_TRUE(spent);

    // The reward screen's end frees the slot and the next post moves up.
    queue->EmptyQueuedPost(0);
    EXPECT_FALSE(queue->IsCollecting());
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(queue->Slot(0).PostData()->description, "second");
}

TEST_F(CollectTest, WithTooLittleMoneyOrNoPayOutNothingIsPaidAndTheSlotStaysAsItWas) {
    Fill(0, UserPostType::dressup, Status::UPLOADING, Hour);
    // One less than the 31 that the hour costs, so a comparison that is off by one would let the
    // payment through.
    player.PremiumCurrency(30);
    queue->QueueItemClicked(0);
    ASSERT_TRUE(views->PressPopupButton(PostQueueManager::UploadNowPopup, 0));
    EXPECT_EQ(player.PremiumCurrency(), 30);
    EXPECT_TRUE(paidOut.empty());
    EXPECT_FALSE(queue->IsCollecting());
    EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADING);
    EXPECT_EQ(queue->Slot(0).Timer().Status(), TimeController::TimeStatus::InProgress);

    player.PremiumCurrency(100);
    // With the screen's node gone there is nobody to take the post. The queue has to find this out
    // before it takes the money, or the player would pay and get nothing.
    engine::Engine::Current().Destroy(payOut);
    Frames(2);
    testsupport::LogCapture log;
    queue->QueueItemClicked(0);
    ASSERT_TRUE(views->PressPopupButton(PostQueueManager::UploadNowPopup, 0));
    EXPECT_EQ(player.PremiumCurrency(), 100);
    EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADING);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CollectTest, ASlotThatFinishedWhileThePopupWasOpenIsCollectedFree) {
    Fill(0, UserPostType::food, Status::UPLOADING, Minute);
    queue->QueueItemClicked(0);
    // The clock moves past the one-minute wait first; the frames after it give the queue time for
    // the poll that sets the slot to UPLOADED.
    clock->AdvanceSeconds(61);
    Seconds(1.1);
    ASSERT_EQ(queue->Slot(0).Status(), Status::UPLOADED);
    // The pay button is still on screen, but the status is looked at again on the press, so the
    // money stays at 100.
    ASSERT_TRUE(views->PressPopupButton(PostQueueManager::UploadNowPopup, 0));
    EXPECT_EQ(player.PremiumCurrency(), 100);
    EXPECT_EQ(paidOut, std::vector<int>{0});
}

// The time left on the paid slot is taken off the slots behind it. With slot 0 paid after a
// minute, 9 minutes are skipped: 69 becomes 60 and 99 becomes 90. In the case below zero, 59
// minutes less 179 would be negative; the waits are unsigned, so the result has to be held at 0
// instead of wrapping round to a huge wait.
TEST_F(CollectTest, APaidFinishShortensTheWaitingSlotsBehindIt) {
    // Each case is paid a minute after its slots were filled, so every slot has a minute less left.
    const struct {
        const char* name;
        Statuses statuses;
        std::vector<std::uint64_t> waits;  // of slots 0 to 3 as filled; 0 for a free slot
        int paid;
        std::vector<std::uint64_t> after;  // the new waits of the slots behind the paid one that wait
    } cases[] = {
        // Slot 1's wait held the 9 minutes left on slot 0, which are not skipped: 99 - 69 + 9.
        {"slot 1", {Status::UPLOADING, Status::QUEUED, Status::QUEUED, Status::AVAILABLE},
         {10 * Minute, 70 * Minute, 100 * Minute, 0}, 1, {39 * Minute}},
        {"slot 2", {Status::UPLOADING, Status::QUEUED, Status::QUEUED, Status::QUEUED},
         {10 * Minute, 70 * Minute, 100 * Minute, 150 * Minute}, 2, {50 * Minute}},
        {"slot 0", {Status::UPLOADING, Status::QUEUED, Status::QUEUED, Status::AVAILABLE},
         {10 * Minute, 70 * Minute, 100 * Minute, 0}, 0, {60 * Minute, 90 * Minute}},
        // A slot behind that would end before the paid one (the two-day rule) ends now.
        {"below zero", {Status::UPLOADED, Status::UPLOADING, Status::QUEUED, Status::AVAILABLE},
         {Minute, 3 * Hour, Hour, 0}, 1, {0}},
    };
    for (const auto& c : cases) {
        // Also ends the collect begun by the previous case; otherwise the next payment would be
        // refused.
        queue->ResetQueue();
        for (int slot = 0; slot < 4; ++slot) {
            if (c.statuses[slot] != Status::AVAILABLE) Fill(slot, UserPostType::meme, c.statuses[slot], c.waits[slot]);
        }
        clock->AdvanceSeconds(60);
        // Read just before the payment. A shortened slot gets a new start time along with its new
        // wait; with the old start the minute already passed would be counted twice.
        const auto now = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
        ASSERT_TRUE(queue->UploadPostAndRewardUser(c.paid, true)) << c.name;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            const int slot = c.paid + 1 + static_cast<int>(i);
            EXPECT_EQ(WaitOf(slot), c.after[i]) << c.name << " slot " << slot;
            EXPECT_EQ(queue->Slot(slot).Timer().StartTime(), now) << c.name << " slot " << slot;
        }
        // Slots ahead of the paid one keep the wait they were filled with. It is the full length
        // of the countdown, so the minute that passed does not show in it.
        for (int slot = 0; slot < c.paid; ++slot) EXPECT_EQ(WaitOf(slot), c.waits[slot]) << c.name << " slot " << slot;
    }
    // The slot that went below zero is uploaded at the next poll.
    clock->AdvanceSeconds(1);
    Seconds(1.1);
    EXPECT_EQ(queue->Slot(2).Status(), Status::UPLOADED);
}

TEST_F(CollectTest, AShortenedSlotsReminderMovesWithIt) {
    Fill(0, UserPostType::meme, Status::UPLOADING, 10 * Minute);
    Fill(1, UserPostType::travel, Status::QUEUED, 70 * Minute);
    Fill(2, UserPostType::food, Status::QUEUED, 100 * Minute);
    queue->ScheduleNotification(UserPostType::food, 100 * Minute, 2);
    const std::string old = queue->Slot(2).NotificationId();
    // Slot 1 is paid with no time passed, so slot 2 is left with 100 - 70 + 10 = 40 minutes, which
    // is when the new reminder must fire.
    ASSERT_TRUE(queue->UploadPostAndRewardUser(1, true));
    const auto pending = scheduler->Pending();
    ASSERT_EQ(pending.size(), 1u);
    // The reminder is cancelled and booked again under a new id. The slot has to store that id, or
    // it could not cancel the reminder later.
    EXPECT_NE(pending[0].id, old);
    EXPECT_EQ(queue->Slot(2).NotificationId(), pending[0].id);
    EXPECT_EQ(pending[0].fireUtcTicks, engine::Clock::Current().UtcTicks() + 40 * 60 * engine::Clock::TicksPerSecond);
}

TEST_F(CollectTest, APostIsCollectedOnceAndItsEndFreesOnlyItsOwnSlot) {
    Fill(0, UserPostType::dressup, Status::UPLOADED, Minute, "first");
    Fill(1, UserPostType::meme, Status::UPLOADED, Minute, "second");
    Fill(2, UserPostType::food, Status::UPLOADING, Hour, "third");
    testsupport::LogCapture log;
    queue->QueueItemClicked(0);
    // While slot 0 is being collected, a second tap on it, a tap on slot 1 and a direct call are
    // turned away, so paidOut holds a single entry.
    queue->QueueItemClicked(0);
    queue->QueueItemClicked(1);
    EXPECT_FALSE(queue->UploadPostAndRewardUser(1, false));
    EXPECT_EQ(paidOut, std::vector<int>{0});
    EXPECT_TRUE(log.Contains("the post of slot 0 is being collected"));

    queue->EmptyQueuedPost(1);  // not the collect's slot: nothing is freed
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADED, Status::UPLOADING, Status::AVAILABLE}));
    queue->EmptyQueuedPost(0);
    // The two remaining posts each moved up by one and kept their status.
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADED, Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE}));
    // A second end of the same collect would free the post that moved in.
    queue->EmptyQueuedPost(0);
    EXPECT_EQ(queue->Slot(0).PostData()->description, "second");
    EXPECT_EQ(log.Errors().size(), 2u);

    queue->QueueItemClicked(0);
    // The second 0 is the post that was in slot 1 before: paidOut holds slot indexes, not posts.
    EXPECT_EQ(paidOut, (std::vector<int>{0, 0}));

    // The sign-in of another player ends the collect with the queue: its end frees nothing of the new queue.
    queue->ResetQueue();
    Fill(0, UserPostType::travel, Status::UPLOADING, Hour, "new player");
    queue->EmptyQueuedPost(0);
    EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADING);
}

TEST_F(CollectTest, ACollectWhoseScreenWentWithItsSceneEndsAndThePostStaysToCollect) {
    Fill(0, UserPostType::dressup, Status::UPLOADED, Minute);
    queue->QueueItemClicked(0);
    ASSERT_TRUE(queue->IsCollecting());
    // The collect is tied to the node of the reward screen. When that goes without reporting an
    // end, the queue has to drop the collect itself, or no post could be collected again.
    engine::Engine::Current().Destroy(payOut);
    Frames(1);
    EXPECT_FALSE(queue->IsCollecting());

    engine::Node& nextScene = scene.CreateRoot("NextPayOut");
    // A new scene registers its own pay-out, and the post, still UPLOADED, can be offered to it a
    // second time.
    queue->SetRewardSlot(nextScene, [this](const QueuedPost& slot) {
        paidOut.push_back(slot.Index);
        return true;
    });
    queue->QueueItemClicked(0);
    EXPECT_EQ(paidOut, (std::vector<int>{0, 0}));
    EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADED);
}

TEST_F(CollectTest, APostThePayOutCannotTakeIsFreed) {
    // The pay-out now refuses what it is given, as it does for a post that cannot be read.
    payOutAnswer = false;
    Fill(0, UserPostType::dressup, Status::UPLOADED, Minute, "unreadable");
    Fill(1, UserPostType::meme, Status::UPLOADING, Hour, "next");
    testsupport::LogCapture log;
    queue->QueueItemClicked(0);
    EXPECT_TRUE(log.Contains("cannot be collected"));
    EXPECT_FALSE(queue->IsCollecting());
    // The refused post is removed at once without waiting for EmptyQueuedPost(). Left in place it
    // would stay in slot 0 for good, with each tap failing again.
    EXPECT_EQ(SlotStatuses(), (Statuses{Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(queue->Slot(0).PostData()->description, "next");
}

}  // namespace
}  // namespace vellora
