/*
 * Checks two separate ways of scheduling local notifications. LocalNotificationsSystem sends
 * reminders whose texts follow from a category, and LocalNotificationSystem, without the s, sends
 * given texts through a registered channel. Each has its own scheduler with its own ids and lists
 * of pending and delivered items. The tests schedule through the components, move the clock or run
 * frames, and then read the schedulers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "core/save/VLPlayerData.h"
#include "engine/Clock.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "shell/ShellServicesFixture.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora {
namespace {

using Category = LocalNotificationsSystem::NotificationCategories;
using platform::CategoryNotificationContent;
// A 64-bit factor, so products such as 3600 * Second are calculated in 64 bits.
constexpr std::int64_t Second = engine::Clock::TicksPerSecond;

class LocalNotificationsTest : public testing::ShellServicesTest {
protected:
    LocalNotificationsTest() {
        // With an offset of zero, local and UTC times would be equal and a mix-up between them
        // would go unnoticed.
        clock->SetOffsetSeconds(2 * 3600);  // local time runs ahead of UTC
        engine::Node& node = TestScene().CreateRoot("Notifications");
        reminders = &node.AddComponent<LocalNotificationsSystem>();
        // The component gets the address of the fixture's record, so a later change to the
        // notification flag reaches it.
        reminders->playerData = &playerData;
        engine::Node& device = TestScene().CreateRoot("Device notifications");
        channels = &device.AddComponent<LocalNotificationSystem>();
        // One frame lets the components start, which is when the channel is registered.
        Frames(1);
    }

    // Schedules `type` through Notification_Delay; the id the action got, if it was called.
    std::optional<std::string> Remind(Category type, std::int32_t seconds) {
        // The id is filled in through a reference to this local, so the result depends on the
        // action being called before Notification_Delay returns. An empty result means that the
        // action was not called.
        std::optional<std::string> id;
        reminders->notificationType = type;
        reminders->Notification_Delay(seconds, [&id](const std::string& given) { id = given; });
        return id;
    }

    // Declared before the schedulers because their initialisers read its path, and members are
    // initialised in declaration order.
    testsupport::TempDir device;
    std::shared_ptr<platform::LocalCategoryNotificationScheduler> category =
        scope.Use<platform::CategoryNotificationScheduler>(
            std::make_shared<platform::LocalCategoryNotificationScheduler>(device.Path()));
    std::shared_ptr<platform::LocalChannelNotificationScheduler> channel =
        scope.Use<platform::ChannelNotificationScheduler>(
            std::make_shared<platform::LocalChannelNotificationScheduler>(device.Path()));
    VLPlayerData playerData;
    LocalNotificationsSystem* reminders = nullptr;
    LocalNotificationSystem* channels = nullptr;
};

// The last row casts a number that has no named category. Like PremiumReward it gets empty texts
// but still the common group id, and it must end in a log message instead of a blank notification.
TEST_F(LocalNotificationsTest, EachCategoryGetsItsTextsAndOneWithoutTextsSchedulesNothing) {
    const struct {
        Category type;
        CategoryNotificationContent content;
    } cases[] = {
        {Category::Food,
         {"Wooho! Food Photo Uploaded", "Foods Photo Ready", "Collect Your Reward for Food Photo Upload", "food",
          "Loc_notifi_id"}},
        {Category::Travel,
         {"Yeaah! Travel Uploaded", "Travel Photo Uploaded", "Collect Your Reward for Travel Photo Upload", "travel",
          "Loc_notifi_id"}},
        {Category::Dress,
         {"Woow! Selfie Uploaded", "Selfie Photo Ready", "Collect Your Reward for Selfie Upload", "dress",
          "Loc_notifi_id"}},
        {Category::Meme,
         {"Haha! Meme Uploaded", "Meme is Ready", "Collect Your Reward for Meme Upload", "meme", "Loc_notifi_id"}},
        {Category::LimitedValuePack,
         {"Hurry Up! Only Few Time Left", "Its Few Time Left For Offer", "Collect Your Limited Offer", "pack",
          "Loc_notifi_id"}},
        {Category::PremiumReward, {"", "", "", "", "Loc_notifi_id"}},
        {Category::DailyReward,
         {"Daily Reward Available", "Your Daily reward is waiting for you to be claimed",
          "Collect your daily reward, it will expire in 24 hours!", "pack", "Loc_notifi_id"}},
        {static_cast<Category>(9), {"", "", "", "", "Loc_notifi_id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Pending reminders pile up in the scheduler, so the list is emptied to make the count of
        // one refer to this category alone.
        category->CancelAllPending();
        reminders->notificationType = c.type;
        EXPECT_EQ(reminders->PrepareNotificationContent(), c.content);
        testsupport::LogCapture log;
        const auto id = Remind(c.type, 600);
        const auto pending = category->Pending();
        // An empty title marks the rows without texts; for these the action must not be called and
        // nothing may be pending.
        if (c.content.title.empty()) {
            EXPECT_FALSE(id);
            EXPECT_TRUE(pending.empty());
            EXPECT_TRUE(log.Contains("has no texts"));
            continue;
        }
        ASSERT_TRUE(id);
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].id, *id);
        EXPECT_EQ(pending[0].content, c.content);
        // The clock is not advanced between scheduling and this check, so the fire time can be
        // compared to the exact tick.
        EXPECT_EQ(pending[0].fireUtcTicks, clock->UtcTicks() + 600 * Second);
    }
}

// The flag is looked at for each delayed request, so switching it back on works without a restart.
// Notification_Now goes out even while the flag is off.
TEST_F(LocalNotificationsTest, RecordFlagGatesDelayedRemindersButNotImmediateOnes) {
    playerData.ShowNotification(false);
    EXPECT_FALSE(Remind(Category::Food, 60));
    EXPECT_TRUE(category->Pending().empty());

    reminders->notificationType = Category::Meme;
    reminders->Notification_Now();
    ASSERT_EQ(category->Delivered().size(), 1u);
    EXPECT_EQ(category->Delivered()[0].content.title, "Haha! Meme Uploaded");

    playerData.ShowNotification(true);
    EXPECT_TRUE(Remind(Category::Food, 60));
    EXPECT_EQ(category->Pending().size(), 1u);
}

// A caller may store the id it is given, so calling the action after a refusal would replace a
// usable id with one that belongs to nothing.
TEST_F(LocalNotificationsTest, RefusedReminderCallsNoActionSoTheCallerKeepsItsId) {
    category->FailNextSchedules(1);
    testsupport::LogCapture log;
    EXPECT_FALSE(Remind(Category::Travel, 60));
    EXPECT_TRUE(log.Contains("was not scheduled"));
}

TEST_F(LocalNotificationsTest, RemindersAreListedUntilTheyFireThenDelivered) {
    const auto early = Remind(Category::Food, 60);
    const auto late = Remind(Category::Dress, 3600);
    // 61 s passes the first reminder at 60 s but not the second at 3600 s. The frame after it lets
    // the scheduler move the due one to the delivered list.
    clock->AdvanceSeconds(61);
    Frames(1);
    ASSERT_EQ(category->Delivered().size(), 1u);
    EXPECT_EQ(category->Delivered()[0].id, *early);
    ASSERT_EQ(category->Pending().size(), 1u);
    EXPECT_EQ(category->Pending()[0].id, *late);

    // Clearing removes what was already shown, and cancelling removes what is still waiting;
    // neither does the other's work.
    reminders->ClearDeleveredNotifications();
    EXPECT_TRUE(category->Delivered().empty());
    reminders->CanclePendingNotifications();
    EXPECT_TRUE(category->Pending().empty());
}

TEST_F(LocalNotificationsTest, ChannelRegisteredAtStartAndNotificationsFireInLocalTime) {
    const auto& registered = channel->Channels();
    ASSERT_EQ(registered.count("1"), 1u);
    EXPECT_EQ(registered.at("1").name, "Default");
    EXPECT_EQ(registered.at("1").description, "Generic notifications");
    EXPECT_EQ(registered.at("1").importance, 4);

    const std::string id = channels->ScheduleNotification("Level Pack 2", "Come back", 90);
    const auto pending = channel->Pending();
    ASSERT_EQ(pending.size(), 1u);
    // The scheduler numbers its notifications, while the component hands the number out as text.
    EXPECT_EQ(std::to_string(pending[0].id), id);
    EXPECT_EQ(pending[0].channelId, "1");
    EXPECT_EQ(pending[0].notification.title, "Level Pack 2");
    EXPECT_EQ(pending[0].notification.text, "Come back");
    // The notification carries local time and the scheduler also keeps UTC. With the two-hour
    // offset of the fixture the two values lie 7200 s apart, yet both mean 90 s from now.
    EXPECT_EQ(pending[0].notification.fireTime, clock->LocalTicks() + 90 * Second);
    EXPECT_EQ(pending[0].fireUtcTicks, clock->UtcTicks() + 90 * Second);
}

// With the switch on, an extra copy due in 5 s is scheduled ahead of the real one. The returned id
// belongs to the notification that was asked for, not to the copy.
TEST_F(LocalNotificationsTest, TestNotificationSendsACopyAfterFiveSeconds) {
    channels->TestNotification = true;
    const std::string id = channels->ScheduleNotification("T", "D", 300);
    const auto pending = channel->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.fireTime, clock->LocalTicks() + 5 * Second);
    EXPECT_EQ(std::to_string(pending[1].id), id);
    EXPECT_EQ(pending[1].notification.fireTime, clock->LocalTicks() + 300 * Second);
}

// Turning this many seconds into ticks does not fit into 64 bits. The fire time stops at the
// largest value instead of wrapping, since a wrapped time could lie in the past and be delivered
// within the next two frames.
TEST_F(LocalNotificationsTest, WaitPastTheEndOfTimeNeverFiresInThePast) {
    channels->ScheduleNotification("T", "D", std::numeric_limits<std::uint64_t>::max());
    ASSERT_EQ(channel->Pending().size(), 1u);
    EXPECT_EQ(channel->Pending()[0].notification.fireTime, std::numeric_limits<std::int64_t>::max());
    Frames(2);
    EXPECT_TRUE(channel->Delivered().empty());
}

// Both kinds of id are strings, so nothing but the scheduler itself can tell them apart. Handing
// one to the wrong component must leave both pending lists as they are.
TEST_F(LocalNotificationsTest, IdsCancelOnlyThroughTheSchedulerThatIssuedThem) {
    const std::string reminder = *Remind(Category::Food, 600);
    const std::string pack = channels->ScheduleNotification("Level Pack 1", "Hurry", 600);

    testsupport::LogCapture log;
    channels->CancelNotification(reminder);
    EXPECT_TRUE(log.Contains("is not an id of this scheduler"));
    reminders->CancelPendingNotification(pack);
    EXPECT_EQ(category->Pending().size(), 1u);
    EXPECT_EQ(channel->Pending().size(), 1u);

    // A lenient parser such as std::stoi would read 1 from "1x" and " 1" and might cancel an
    // unrelated notification. The last text is a plain number but too large for 32 bits.
    for (const std::string text : {"", "abc", "-1", "1x", " 1", "99999999999"}) {
        SCOPED_TRACE(text);
        channels->CancelNotification(text);
        EXPECT_EQ(channel->Pending().size(), 1u);
    }

    // Both ids still work with their own scheduler after all the failed attempts.
    reminders->CancelPendingNotification(reminder);
    channels->CancelNotification(pack);
    EXPECT_TRUE(category->Pending().empty());
    EXPECT_TRUE(channel->Pending().empty());
}

// A second component removes its whole node, not just itself, and the first stays the instance.
// Two frames leave time for it to start and for the removal to take effect.
TEST_F(LocalNotificationsTest, OneChannelSchedulerForTheRun) {
    EXPECT_EQ(LocalNotificationSystem::Instance(), channels);
    engine::Node& second = TestScene().CreateRoot("Second");
    second.AddComponent<LocalNotificationSystem>();
    Frames(2);
    EXPECT_EQ(TestScene().Find("Second"), nullptr);
    EXPECT_EQ(LocalNotificationSystem::Instance(), channels);

    // Removal needs a frame to complete, and the log capture starts after it, so the one expected
    // error comes from asking for the missing instance.
    engine->Destroy(channels->GetNode());
    Frames(1);
    testsupport::LogCapture log;
    EXPECT_EQ(LocalNotificationSystem::Instance(), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"LocalNotificationSystem: there is no instance"});
}

// The fixture has already started one reminder component, so adding another shows that preparation
// happens once per run and not once per component.
TEST_F(LocalNotificationsTest, CategorySchedulerPreparesThePackageOnce) {
    EXPECT_TRUE(platform::MobileServicesRuntime::Current().IsInitialized());
    EXPECT_TRUE(category->IsInitialized());
    TestScene().CreateRoot("Another").AddComponent<LocalNotificationsSystem>();
    Frames(1);
    EXPECT_EQ(platform::MobileServicesRuntime::Current().InitializeCalls(), 1);
    int initializations = 0;
    // The comparison adds 1 for a matching call and 0 for the rest.
    for (const auto& call : category->Calls()) initializations += call.operation == "Initialize";
    EXPECT_EQ(initializations, 1);
}

}  // namespace
}  // namespace vellora
