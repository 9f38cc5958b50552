/*
 * Checks a ring of timed slots: how slots fill, start, complete, empty and get packed, and which
 * reminders that leaves behind. Most tests write slot values with Put as an earlier run would have
 * left them, then create the StackableItemsSystem, whose first frame catches up with the time that
 * has passed. After that the manual clock decides when waits end, and data, ring and scheduler are
 * read back for the result. Slot values live in the settings store under the data's prefix, so
 * rings sharing a test need different prefixes.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/rings/RingFixture.h"
#include "core/time/TimerUtils.h"

namespace vellora {
namespace {

using Category = LocalNotificationsSystem::NotificationCategories;

class StackableItemsSystemTest : public testing::RingTest {};

TEST_F(StackableItemsSystemTest, AnEmptySelfStartingRingStartsItsFirstSlotWithTheDefaultWait) {
    auto data = Data("Timer", 4, true, true);
    int ready = 0;
    // Built by hand instead of with Start, because Start runs the first frame before it returns
    // and a subscription made afterwards would miss Ready. The next test does the same for
    // TimerReady.
    auto& ring = TestScene().CreateRoot("Ring").AddComponent<StackableItemsSystem>();
    ring.itemsData = data;
    ring.scheduleNotification = reminders;
    auto subscription = ring.Ready.Subscribe([&] { ++ready; });
    Frames(1);

    EXPECT_EQ(ready, 1);
    const auto slot = data->Item(0);
    EXPECT_EQ(slot.Status(), Status::InProgress);
    EXPECT_EQ(slot.WaitTime(), 20 * Minute);
    EXPECT_EQ(slot.ReferenceID(), -1);
    EXPECT_EQ(data->InProgressIndex, 0);
    EXPECT_EQ(data->currentCapacity, 1);
    for (int id = 1; id < 4; ++id) EXPECT_EQ(data->Item(id).Status(), Status::Empty);
}

TEST_F(StackableItemsSystemTest, WaitsThatEndedWhileClosedCompleteInOneGoEachFromTheLastOnesEnd) {
    auto data = Data("Timer", 4, true, false, false);
    // Slot 0 began 50 minutes ago and waits 20, so it ended 30 minutes ago. Slot 1 takes over
    // there and ended 10 minutes ago; slot 2 has then run for 10 of its 20 minutes. That makes two
    // completions and 600 seconds left.
    Put(*data, 0, Status::InProgress, 7, Ago(50));
    Put(*data, 1, Status::NotStarted, 8);
    Put(*data, 2, Status::NotStarted, 9);
    auto& ring = TestScene().CreateRoot("Ring").AddComponent<StackableItemsSystem>();
    ring.itemsData = data;
    ring.scheduleNotification = reminders;
    int completed = 0;
    auto subscription = ring.TimerReady.Subscribe([&] { ++completed; });
    Frames(1);

    EXPECT_EQ(completed, 2);
    EXPECT_EQ(data->Item(0).Status(), Status::Completed);
    EXPECT_EQ(data->Item(1).Status(), Status::Completed);
    // Ago reads the clock again here, so the exact match needs the frame to leave the manual clock
    // where it stood when slot 0 was stamped.
    EXPECT_EQ(data->Item(1).StartTime(), Ago(30)) << "started when slot 0 ended";
    // The item reads the stored slot at each call and is no snapshot: the same object says
    // InProgress here and Completed once the clock has moved on.
    const auto third = data->Item(2);
    EXPECT_EQ(third.Status(), Status::InProgress);
    EXPECT_EQ(third.StartTime(), Ago(10));
    EXPECT_EQ(TimerUtils::GetTotalSeconds(third.StartTime(), third.WaitTime(), 0), 600u);
    EXPECT_EQ(ring.InProgressTimeString, "10 Minutes 0 Second");
    EXPECT_EQ(data->InProgressIndex, 2);

    // Polled once a second: the running slot reports until its wait is over.
    std::vector<std::uint64_t> reported;
    auto updates = ring.mTimerUpdated.Subscribe([&](std::uint64_t start, std::uint64_t) { reported.push_back(start); });
    // AdvanceSeconds moves the clock that waits are measured on, and Seconds lets the poll run, so
    // both are needed. 600 seconds reach the exact end of the wait, where the slot still reports
    // as running.
    clock->AdvanceSeconds(600.0);
    Seconds(1.0);
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{third.StartTime()})) << "at exactly the end it is not over";
    clock->AdvanceSeconds(1.0);
    Seconds(1.0);
    EXPECT_EQ(third.Status(), Status::Completed);
    EXPECT_EQ(completed, 3);
}

TEST_F(StackableItemsSystemTest, BoardsAddressTheDisplayedListFromTheBackAndGetNoSlotOutsideIt) {
    auto data = Data("Game");
    data->SetDisplayIndex(2);
    Put(*data, 2, Status::NotStarted, 20, 0, 3 * Minute);
    Put(*data, 3, Status::NotStarted, 30, 0, 4 * Minute);
    auto& ring = Start(data);

    const auto list = ring.DisplayList(false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ID, 2);
    EXPECT_EQ(list[1].ID, 3);
    // The first argument counts back from the end of the last list built: with two entries, 2
    // gives position 2 - 2 = 0, which is slot 2, and 1 gives position 1, which is slot 3.
    EXPECT_EQ(ring.GetItem(2, 0)->ID, 2);
    EXPECT_EQ(ring.GetItem(1, 0)->ID, 3);
    EXPECT_EQ(ring.GetReferenceID(1, 0), 30);
    EXPECT_EQ(ring.GetWaitTime(2, 0), 3 * Minute);
    EXPECT_EQ(ring.DisplayList(true).size(), 4u);
    // With the empty slots included the list runs 2, 3, 0, 1, so counting back 1 now lands on slot
    // 1.
    EXPECT_EQ(ring.GetItem(1, 0)->ID, 1) << "the last list built included the empty slots";

    // The short list has to be rebuilt first, since 3 would be a valid address among four entries.
    // Among two, 3 falls before the front and 0 past the back.
    ring.DisplayList(false);
    testsupport::LogCapture log;
    EXPECT_FALSE(ring.GetItem(3, 0));
    EXPECT_FALSE(ring.GetItem(0, 0));
    EXPECT_EQ(ring.GetReferenceID(0, 0), -1);
    EXPECT_EQ(ring.GetWaitTime(5, 1), 0u);
    ring.ItemCompleted(0, 0, false);
    ring.StartItemWithSI(7, 0, 0);
    // One line for each of the six refused calls.
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(data->Item(2).Status(), Status::NotStarted);
    EXPECT_EQ(data->Item(3).Status(), Status::NotStarted);
}

// autoAdjust, on by default in Data, packs the ring at start in display order, not slot order. In
// the second case the display runs 2, 3, 0, 1, that is 20, 30, empty, 10. Packed it is 20, 30, 10,
// empty, so 10 ends up in slot 0 and slot 1 is free.
TEST_F(StackableItemsSystemTest, EmptySlotsMoveBehindTheOccupiedOnesWithAllTheirValues) {
    constexpr int E = -1;  // an empty slot
    const struct {
        const char* what;
        int capacity;
        int displayIndex;
        std::vector<int> slots;  // reference ids by slot id, E for empty
        int expectedIndex;
        std::vector<int> expected;  // by slot id
    } cases[] = {
        {"one gap between two events", 4, 1, {E, 10, E, 30}, 1, {E, 10, 30, E}},
        {"a gap after the display start wraps", 4, 2, {E, 10, 20, 30}, 2, {10, E, 20, 30}},
        {"two empty slots in a row", 4, 0, {10, E, E, 30}, 0, {10, 30, E, E}},
        {"two gaps", 5, 0, {10, E, 30, E, 50}, 0, {10, 30, 50, E, E}},
        {"an empty display start moves on, nothing else moves", 4, 0, {E, 10, 20, 30}, 1, {E, 10, 20, 30}},
        {"all empty", 4, 3, {E, E, E, E}, 0, {E, E, E, E}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The position in the table makes the prefix, Ring0 to Ring5, because the cases write to
        // the same store and would otherwise find the slots of an earlier one.
        auto data = Data(std::string("Ring") + std::to_string(&c - cases), c.capacity);
        data->SetDisplayIndex(c.displayIndex);
        for (int id = 0; id < c.capacity; ++id) {
            const int reference = c.slots[static_cast<std::size_t>(id)];
            if (reference != E) {
                // Start, wait and note are derived from the reference, so 30 gets 3000, 30000 and
                // note30. A move that leaves one of them behind shows up as a mismatch.
                data->SetValues(id, {static_cast<std::uint64_t>(reference) * 100, reference,
                                     static_cast<std::uint64_t>(reference) * 1'000, "note" + std::to_string(reference),
                                     Status::NotStarted});
            }
        }
        Start(data);
        // When the slot at the display start is empty, the index goes on to the first occupied
        // one, from 0 to 1 in the fifth case. A ring with nothing in it goes back to 0.
        EXPECT_EQ(data->DisplayIndex(), c.expectedIndex);
        for (int id = 0; id < c.capacity; ++id) {
            const int reference = c.expected[static_cast<std::size_t>(id)];
            const auto values = data->Values(id);
            if (reference == E) {
                EXPECT_EQ(values.status, Status::Empty) << "slot " << id;
                continue;
            }
            EXPECT_EQ(values.status, Status::NotStarted) << "slot " << id;
            EXPECT_EQ(values.referenceId, reference) << "slot " << id;
            EXPECT_EQ(values.startTime, static_cast<std::uint64_t>(reference) * 100) << "slot " << id;
            EXPECT_EQ(values.waitTime, static_cast<std::uint64_t>(reference) * 1'000) << "slot " << id;
            EXPECT_EQ(values.notificationId, "note" + std::to_string(reference)) << "slot " << id;
        }
    }
}

TEST_F(StackableItemsSystemTest, AfterMovingTheRunningSlotAtStartTheRingFollowsItWhereItNowIs) {
    auto data = Data("Game");
    Put(*data, 0, Status::NotStarted, 10);
    // The gap at slot 1 makes the start move this running slot from 2 to 1. It has 19 of its 20
    // minutes left, so nothing may complete during the two seconds of polling.
    Put(*data, 2, Status::InProgress, 20, Ago(1));
    auto& ring = Start(data);
    int completed = 0;
    auto subscription = ring.TimerReady.Subscribe([&] { ++completed; });
    Seconds(2.0);

    // An index still at 2 would have the poll look at the slot that was just emptied.
    EXPECT_EQ(data->InProgressIndex, 1);
    EXPECT_EQ(data->Item(1).ReferenceID(), 20);
    EXPECT_EQ(data->Item(1).Status(), Status::InProgress);
    EXPECT_EQ(data->Item(2).Status(), Status::Empty) << "an emptied slot never turns into a reward";
    EXPECT_EQ(completed, 0);
}

TEST_F(StackableItemsSystemTest, ACollectedSlotEmptiesAndTheDisplayMovesOn) {
    auto data = Data("Game");
    for (int id = 0; id < 4; ++id) Put(*data, id, Status::Completed, id * 10);
    auto& ring = Start(data);
    int modified = 0;
    auto subscription = ring.ListModified.Subscribe([&] { ++modified; });
    ring.DisplayList(false);
    // The list built just before has four entries, so 4 counts back to position 0.
    ring.ItemCompleted(4, 0, false);  // the first displayed slot

    EXPECT_EQ(data->Item(0).Status(), Status::Empty);
    EXPECT_EQ(data->DisplayIndex(), 1);
    // Order starts at the new display index 1 and wraps, so the emptied slot 0 comes last.
    EXPECT_EQ(Order(*data), (std::vector<int>{10, 20, 30, -1}));
    EXPECT_EQ(data->currentCapacity, 3);
    EXPECT_EQ(modified, 1);
}

TEST_F(StackableItemsSystemTest, ARingStartingASlotRemindsWhenItWillBeReadyAndKeepsTheReminderId) {
    auto data = Data("Timer", 4, true);
    Put(*data, 0, Status::InProgress, -1, Ago(25));
    Put(*data, 1, Status::NotStarted, 4);
    Start(data);

    // Slot 0 ended 5 minutes ago; slot 1 started then and is ready in 15 minutes.
    const auto pending = category->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.title, "Wooho! Food Photo Uploaded");
    // Slots are stamped in local ticks but the reminder fires in UTC ticks, so what carries over
    // is the remaining span, 20 - 5 = 15 minutes.
    EXPECT_EQ(pending[0].fireUtcTicks, clock->UtcTicks() + 15 * 60 * engine::Clock::TicksPerSecond);
    EXPECT_EQ(data->Item(1).NotificationID(), pending[0].id);
}

TEST_F(StackableItemsSystemTest, ACollectedSlotsReminderIsCancelledThoughTheBoardCallsItNotPurchased) {
    auto data = Data("Timer", 4, true);
    Put(*data, 0, Status::NotStarted);
    auto& ring = Start(data);
    // Without a running slot, a pending reminder and a stored id to begin with, the empty results
    // at the end would prove nothing.
    ASSERT_EQ(data->Item(0).Status(), Status::InProgress);
    ASSERT_EQ(category->Pending().size(), 1u);
    const std::string id = data->Item(0).NotificationID();
    ASSERT_FALSE(id.empty());

    // The board's paid collection of a slot still waiting.
    ring.DisplayList(false);
    // One entry is listed, so 1 addresses slot 0.
    ring.ItemCompleted(1, 0, false);
    EXPECT_EQ(data->Item(0).Status(), Status::Empty);
    EXPECT_TRUE(category->Pending().empty());
    EXPECT_TRUE(data->Item(0).NotificationID().empty());
}

TEST_F(StackableItemsSystemTest, NoReminderForAWaitThatIsOverAnUnknownRingOrAPlayerWhoTurnedThemOff) {
    // The running slot's wait is over and the next slot's wait ended too: nothing left to remind of.
    auto over = Data("Timer", 4, true, false, false);
    // Slot 0 ended 40 minutes ago and slot 1, started at that moment, 20 minutes ago, so both are
    // complete after the first frame.
    Put(*over, 0, Status::InProgress, -1, Ago(60));
    Put(*over, 1, Status::NotStarted);
    Start(over);
    EXPECT_EQ(over->Item(1).Status(), Status::Completed);
    EXPECT_TRUE(over->Item(1).NotificationID().empty());

    // This ring starts while notifications are still on, so its prefix alone must keep it silent.
    // The switch goes off only for the ring after it.
    Start(Data("Unknown", 4, true, true));
    playerData.ShowNotification(false);
    auto off = Data("QuestCycle", 4, true, true);
    Start(off);
    EXPECT_EQ(off->Item(0).Status(), Status::InProgress);
    EXPECT_TRUE(off->Item(0).NotificationID().empty());
    EXPECT_TRUE(category->Pending().empty());
}

TEST_F(StackableItemsSystemTest, APostsKindNamesTheReminderOverTheRings) {
    auto data = Data("Timer");
    Put(*data, 0, Status::NotStarted, 5);
    auto& ring = Start(data);
    // Without autoStart the slot waits for this call. Starting it this way replaces the stored
    // reference 5 with -1, and the post's kind supplies the reminder's icon.
    ring.StartAnyAvailableItem(UserPostType::travel);

    const auto pending = category->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.smallIcon, "travel");
    EXPECT_EQ(data->Item(0).Status(), Status::InProgress);
    EXPECT_EQ(data->Item(0).ReferenceID(), -1);
    EXPECT_EQ(data->Item(0).NotificationID(), pending[0].id);
}

TEST_F(StackableItemsSystemTest, StoredValuesOutOfRangeReadEmptyOrZero) {
    auto data = Data("Game");
    // A key is the prefix, the field name and, for a slot's field, the slot id. No system is
    // started, so the data alone has to cope with these values.
    store->SetInt("GameStatus0", 9);
    store->SetString("GameStartTime1", "soon");
    store->SetInt("GameDisplayIndex", 6);
    testsupport::LogCapture log;
    EXPECT_EQ(data->Item(0).Status(), Status::Empty);
    EXPECT_EQ(data->Item(1).StartTime(), 0u);
    // 6 is brought into the four slots as 6 - 4 = 2. A negative index is not wrapped like this: -3
    // below reads as 0, not as 1.
    EXPECT_EQ(data->DisplayIndex(), 2);
    EXPECT_EQ(store->GetInt("GameDisplayIndex"), 2) << "repaired, so the fault is told once";
    store->SetInt("GameDisplayIndex", -3);
    EXPECT_EQ(data->DisplayIndex(), 0);
    // One line for each bad value: the status, the start time and the two display indexes.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(StackableItemsSystemTest, AddingFillsTheFirstEmptySlotWithTheWaitOfTheFirstTypeGiven) {
    auto data = Data("Game", 3, false, false, false);
    data->SetDisplayIndex(1);
    int added = 0;
    auto subscription = data->ItemAdded.Subscribe([&] { ++added; });
    const int Timed = static_cast<int>(Reward::TimedReward);
    const int Quest = static_cast<int>(Reward::QuestReward);

    // The fourth argument wins over the second, so the wait is TimedReward's 5 minutes and not
    // QuestReward's 20. -1 stands for no type given; with -1 in both places, as in the third add,
    // the wait is the default 20 minutes.
    data->AddEvent(-1, Quest, 11, Timed);
    EXPECT_EQ(data->TempItem().ID, 1) << "display order starts at the display index";
    EXPECT_EQ(data->Item(1).Status(), Status::NotStarted);
    EXPECT_EQ(data->Item(1).ReferenceID(), 11);
    EXPECT_EQ(data->Item(1).StartTime(), 0u);
    EXPECT_EQ(data->Item(1).WaitTime(), 5 * Minute);
    data->AddEvent(-1, Timed, 12, -1);
    EXPECT_EQ(data->Item(2).WaitTime(), 5 * Minute);
    data->AddEvent(0, -1, 13, -1);
    EXPECT_EQ(data->Item(0).WaitTime(), 20 * Minute);

    testsupport::LogCapture log;
    // The adds above took slots 1, 2 and 0 in that order, so this one finds no room. ItemAdded is
    // raised all the same, so a subscriber can't take it as proof that a slot was filled.
    data->AddEvent(-1, -1, 14, -1);
    EXPECT_EQ(added, 4) << "raised for a full ring too";
    EXPECT_EQ(data->Item(0).ReferenceID(), 13) << "a full ring fills nothing";
    EXPECT_EQ(data->GetTotalWaitTime(static_cast<int>(Reward::ReferralReward)), 20 * Minute)
        << "a type without a row waits the default";
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace vellora
