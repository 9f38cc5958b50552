/*
 * Runs two notification schedulers, one with text ids and one with whole-number ids, against a
 * temporary device folder and a clock the tests move by hand. Each scheduler keeps its state in a
 * file in that folder, so building a second one over the same folder stands for a restart of the
 * game. A notification goes from pending to delivered once the clock reaches its fire time. The
 * tests check this through the schedulers' own lists and by reading the files directly. Expected
 * fire times are worked out from a clock reading taken before anything is scheduled.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/Clock.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"

namespace platform {
namespace {

constexpr std::int64_t Second = engine::Clock::TicksPerSecond;

CategoryNotificationContent Food() {
    return {"Wooho! Food Photo Uploaded", "Foods Photo Ready", "Collect Your Reward for Food Photo Upload", "food",
            "Loc_notifi_id"};
}

// The title is also checked literally in the saved file by the first test, so the two must change
// together.
CategoryNotificationContent Meme() {
    return {"Haha! Meme Uploaded", "Meme is Ready", "Collect Your Reward for Meme Upload", "meme", "Loc_notifi_id"};
}

// The id "1" must match the channel argument the tests pass to SendNotification.
const NotificationChannel defaultChannel{"1", "Default", "Generic notifications", 4};

class NotificationSchedulersTest : public testsupport::EngineTest {
protected:
    // One run of the game on the device: both schedulers as the game sets them up at start.
    struct Run {
        explicit Run(const std::filesystem::path& device) : category(device), channel(device) {
            // Both steps are needed in every run: scheduling before Initialize, or sending before
            // the channel is registered, is refused.
            category.Initialize();
            channel.RegisterChannel(defaultChannel);
        }
        LocalCategoryNotificationScheduler category;
        LocalChannelNotificationScheduler channel;
    };

    // Local time `seconds` from now, as the game computes a channel fire time.
    std::int64_t LocalIn(std::int64_t seconds) const { return clock->LocalTicks() + seconds * Second; }

    // Reads the disk without going through a scheduler, so it shows what was really saved. A
    // missing or malformed file makes parse throw, which fails the test.
    static nlohmann::json ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }

    // Both overloads keep the list's order, so comparing their result checks the order as well as
    // the ids.
    static std::vector<std::string> Ids(const std::vector<ScheduledCategoryNotification>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) ids.push_back(entry.id);
        return ids;
    }
    static std::vector<int> Ids(const std::vector<ScheduledChannelNotification>& list) {
        std::vector<int> ids;
        for (const auto& entry : list) ids.push_back(entry.id);
        return ids;
    }

    testsupport::TempDir dir;
    // Declared after dir because its initializer uses it, and members are initialized in
    // declaration order.
    std::filesystem::path device = dir / "device";
};

using Texts = std::vector<std::string>;
using Numbers = std::vector<int>;

TEST_F(NotificationSchedulersTest, NotificationsAreListedAndCancelledByIdAcrossRestarts) {
    // Fire times are compared for exact equality, so the clock must not move between this reading
    // and the calls that schedule.
    auto start = clock->UtcTicks();
    {
        Run run(device);
        EXPECT_EQ(run.category.Schedule(Food(), 600), "category-1");
        EXPECT_EQ(run.category.Schedule(Meme(), 1200), "category-2");
        EXPECT_EQ(run.channel.SendNotification({"Level pack", "Two hours left", LocalIn(3600)}, "1"), 1);
        EXPECT_EQ(run.channel.SendNotification({"Level pack", "One hour left", LocalIn(7200)}, "1"), 2);
    }
    {
        // The first Run is already destroyed here, so whatever this one lists was loaded from the
        // device folder.
        Run run(device);
        auto pending = run.category.Pending();
        ASSERT_EQ(Ids(pending), (Texts{"category-1", "category-2"}));
        EXPECT_EQ(pending[0].content, Food());
        EXPECT_EQ(pending[0].fireUtcTicks, start + 600 * Second);
        auto channelPending = run.channel.Pending();
        ASSERT_EQ(Ids(channelPending), (Numbers{1, 2}));
        EXPECT_EQ(channelPending[1].notification.text, "One hour left");
        EXPECT_EQ(channelPending[1].channelId, "1");
        EXPECT_EQ(channelPending[1].fireUtcTicks, start + 7200 * Second);

        run.category.CancelPending("category-1");
        run.channel.CancelNotification(1);
        run.category.CancelPending("category-1");  // no longer pending: nothing happens
        // Ids are never handed out again, not even after a restart.
        EXPECT_EQ(run.category.Schedule(Food(), 60), "category-3");
        // Id 1 was just cancelled and 2 is still pending, so the counter goes on to 3 instead of
        // filling the gap.
        EXPECT_EQ(run.channel.SendNotification({"Level pack", "Last call", LocalIn(60)}, "1"), 3);
    }
    Run run(device);
    // The lists are in scheduling order, not fire order: category-3 fires after 60 seconds, long
    // before category-2 at 1200, yet comes second.
    EXPECT_EQ(Ids(run.category.Pending()), (Texts{"category-2", "category-3"}));
    EXPECT_EQ(Ids(run.channel.Pending()), (Numbers{2, 3}));

    // A person can read what is waiting.
    auto file = ReadFile(device / "notifications" / LocalCategoryNotificationScheduler::FileName);
    ASSERT_EQ(file["pending"].size(), 2u);
    EXPECT_EQ(file["pending"][0]["id"], "category-2");
    EXPECT_EQ(file["pending"][0]["content"]["title"], "Haha! Meme Uploaded");
    // 1200 seconds are 20 minutes, so this text relies on the test clock starting at midnight UTC
    // and not having moved.
    EXPECT_EQ(file["pending"][0]["firesAt"], "2026-01-01T00:20:00Z");
    EXPECT_TRUE(file["delivered"].empty());
}

TEST_F(NotificationSchedulersTest, ADueNotificationMovesToDeliveredOnTheDeviceClock) {
    clock->SetOffsetSeconds(2 * 3600);  // the channel's fire time is local; the zone must not shift it
    auto start = clock->UtcTicks();
    std::string category;
    std::string later;
    {
    Run run(device);
    category = run.category.Schedule(Food(), 60);
    // With the two-hour offset the local time passed here is start + 7230 seconds; the scheduler
    // must take the offset off again and keep start + 30 in UTC.
    run.channel.SendNotification({"Reminder", "Come back", LocalIn(30)}, "1");
    // A zero or negative delay is accepted and gets an id, but is due at once.
    auto now = run.category.Schedule(Meme(), 0);
    auto late = run.category.Schedule(Meme(), -5);

    EXPECT_EQ(Ids(run.category.Delivered()), (Texts{now, late}));
    // One second short of the 30-second fire time, so the notification must still be pending.
    clock->AdvanceSeconds(29);
    EXPECT_EQ(run.channel.Pending().size(), 1u);

    // Nobody asks: the once-a-second check at the frame's drain notices, and the file shows it.
    clock->AdvanceSeconds(1);
    Frames(1);
    // Reads the file and not Pending(), so that the frame alone must have made the move and saved
    // it.
    auto channelFile = ReadFile(device / "notifications" / LocalChannelNotificationScheduler::FileName);
    EXPECT_TRUE(channelFile["pending"].empty());
    ASSERT_EQ(channelFile["delivered"].size(), 1u);
    EXPECT_EQ(channelFile["delivered"][0]["content"]["text"], "Come back");
    EXPECT_EQ(channelFile["delivered"][0]["fireUtcTicks"], start + 30 * Second);

    // Now 59 seconds after the start, one short of the 60-second notification.
    clock->AdvanceSeconds(29);
    EXPECT_EQ(Ids(run.category.Pending()), (Texts{category}));
    clock->AdvanceSeconds(1);
    // No frame has run since the clock moved, so the query itself has to notice what is due.
    EXPECT_TRUE(run.category.Pending().empty());
    // The order is that of delivery: category was scheduled first but fired last.
    EXPECT_EQ(Ids(run.category.Delivered()), (Texts{now, late, category}));
    EXPECT_EQ(run.category.Delivered()[2].fireUtcTicks, start + 60 * Second);

    // One that came due while the game was not running is delivered when the next run starts.
    later = run.category.Schedule(Food(), 3600);
    }
    // Both schedulers are gone while the clock passes the 3600-second fire time.
    clock->AdvanceSeconds(7200);
    LocalCategoryNotificationScheduler restarted(device);
    // Checked before Initialize, so construction alone loads the file, delivers what is due and
    // saves the result.
    EXPECT_EQ(ReadFile(restarted.File())["delivered"].back()["id"], later);

    // Cancelling what fired does nothing; clearing empties the device's list; cancelling all leaves it alone.
    restarted.Initialize();
    auto pending = restarted.Schedule(Meme(), 100);
    restarted.CancelPending(category);
    // The four are now, late, category and later.
    EXPECT_EQ(restarted.Delivered().size(), 4u);
    restarted.CancelAllPending();
    EXPECT_TRUE(restarted.Pending().empty());
    EXPECT_EQ(restarted.Delivered().size(), 4u);
    restarted.ClearDelivered();
    EXPECT_TRUE(restarted.Delivered().empty());
    // Shows that the schedule was accepted, so the empty pending list above comes from the cancel
    // and not from a refusal.
    EXPECT_FALSE(pending.empty());
}

TEST_F(NotificationSchedulersTest, ACancelThroughTheOtherSchedulerLeavesTheNotificationPending) {
    Run run(device);
    auto categoryId = run.category.Schedule(Food(), 600);
    auto channelId = run.channel.SendNotification({"Level pack", "Two hours left", LocalIn(600)}, "1");
    ASSERT_EQ(channelId, 1);

    // A category id is never a whole number, so a caller that reads it as one cancels nothing in the channel
    // scheduler; the channel id's text names nothing in the category scheduler.
    run.category.CancelPending(std::to_string(channelId));
    // Channel id 2 was not handed out, so this cancel finds nothing.
    run.channel.CancelNotification(1 + channelId);

    EXPECT_EQ(Ids(run.category.Pending()), (Texts{categoryId}));
    EXPECT_EQ(Ids(run.channel.Pending()), (Numbers{channelId}));
    // Pending was called after the cancel, yet the cancel is still the last entry: queries are not
    // recorded.
    ASSERT_EQ(run.category.Calls().back().operation, "CancelPending");
    EXPECT_EQ(run.category.Calls().back().arguments, (Texts{"1"}));
}

TEST_F(NotificationSchedulersTest, RefusedSchedulesReturnNoIdAndKeepNothing) {
    testsupport::LogCapture log;
    LocalCategoryNotificationScheduler category(device);
    LocalChannelNotificationScheduler channel(device);

    EXPECT_EQ(category.Schedule(Food(), 60), "");  // the module is not initialised yet
    EXPECT_EQ(channel.SendNotification({"Level pack", "Soon", LocalIn(60)}, "1"), -1);  // no channel yet
    // One error for each of the two refusals.
    EXPECT_EQ(log.Errors().size(), 2u);

    category.Initialize();
    channel.RegisterChannel(defaultChannel);
    category.FailNextSchedules(1);
    channel.FailNextSends(1);
    EXPECT_EQ(category.Schedule(Food(), 60), "");
    EXPECT_EQ(channel.SendNotification({"Level pack", "Soon", LocalIn(60)}, "1"), -1);
    EXPECT_TRUE(category.Pending().empty());
    EXPECT_TRUE(channel.Pending().empty());

    // The two refusals used up no id, so the first accepted schedule still gets number 1.
    EXPECT_EQ(category.Schedule(Food(), 60), "category-1");
    EXPECT_EQ(channel.SendNotification({"Level pack", "Soon", LocalIn(60)}, "1"), 1);
    EXPECT_EQ(category.Calls().size(), 4u);  // every call is recorded, refused or not
}

TEST_F(NotificationSchedulersTest, AnUnreadableFileIsSetAsideAndTheSchedulerStartsEmpty) {
    auto file = device / "notifications" / LocalCategoryNotificationScheduler::FileName;
    std::filesystem::create_directories(file.parent_path());
    // This is valid JSON, but its entry has nothing except an id. One incomplete entry makes the
    // whole file count as unreadable.
    std::ofstream(file) << R"({"nextId": 4, "pending": [{"id": "category-3"}], "delivered": []})";

    testsupport::LogCapture log;
    LocalCategoryNotificationScheduler category(device);
    EXPECT_TRUE(category.Pending().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
    auto aside = file;
    // Appends to the file name itself; the / operator would have made a path below it.
    aside += ".damaged-1";
    EXPECT_TRUE(std::filesystem::exists(aside));

    category.Initialize();
    // Numbering starts over, since nextId 4 went aside with the damaged file.
    EXPECT_EQ(category.Schedule(Food(), 60), "category-1");
    EXPECT_EQ(ReadFile(file)["pending"].size(), 1u);
}

}  // namespace
}  // namespace platform
