/*
 * Keeps a ring's stored slot values moving from started to completed and its in-memory counts in
 * step with them. A start sets the slot running and calls Checker at once; when the wait is
 * already over, Checker completes the slot and hands its end time to Automate, which may start the
 * next one and so come back to Checker. Init rebuilds the counts and the running index from the
 * stored statuses, and it has to follow anything that moves values between slots, because Checker
 * and Automate go by that index and flag.
 */
#include "core/rings/StackableItemsSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/time/TimerUtils.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora {

namespace {

using Category = LocalNotificationsSystem::NotificationCategories;

// Local clock time in ticks. A start stamp of 0 is replaced with this, and reminder delays are
// measured against it, so both sides of that sum use one clock.
std::uint64_t NowTicks() { return static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()); }

// The reminder's category: by the post's kind, else by the ring; none for a ring that reminds of nothing.
std::optional<Category> ReminderCategory(const std::string& prefix, std::optional<UserPostType> postType) {
    if (postType) {
        switch (*postType) {
            case UserPostType::dressup: return Category::Dress;
            case UserPostType::meme: return Category::Meme;
            case UserPostType::travel: return Category::Travel;
            case UserPostType::food: return Category::Food;
        }
        // A post kind outside the four cases gives no reminder; it does not fall back to the
        // ring's own category.
        return std::nullopt;
    }
    if (prefix == "Game") return Category::Dress;
    if (prefix == "SubscriptionRandomPremiumReward") return Category::PremiumReward;
    if (prefix == "QuestCycle") return Category::Meme;
    if (prefix == "Timer") return Category::Food;
    if (prefix == "SubscriptionVerifiedReward") return Category::Travel;
    return std::nullopt;
}

}  // namespace

void StackableItemsSystem::Start() {
    if (!itemsData) {
        engine::Log::Error("StackableItemsSystem on " + GetNode().Path() + " has no ring data");
        return;
    }
    globalTempItem = itemsData->Item(0);
    itemsData->SetWaitTime();
    // Must come before Automate, which starts nothing while InProgressRunning is set: a slot left
    // running by an earlier session is found here and carries on from its stored start stamp.
    // Automate may already raise TimerReady or ListModified, so listeners can hear those before
    // Ready.
    Init();
    Automate(0);
    SetDisplayIndex();
    AutoAdjust();
    // The adjustment may have moved the running slot: count again.
    Init();
    Ready.Invoke();
    started_ = true;
    polling_ = true;
    StartRoutine(Poll());
}

// Before Start has run, started_ is false and this only subscribes; Start launches the first Poll
// itself. The polling_ flag keeps a second loop from being started beside a running one.
void StackableItemsSystem::OnEnable() {
    if (!itemsData) return;
    itemAdded_ = itemsData->ItemAdded.Subscribe([this] { ListRefresh(); });
    // A ring hidden and shown again goes on polling.
    if (started_ && !polling_) {
        polling_ = true;
        StartRoutine(Poll());
    }
}

void StackableItemsSystem::OnDisable() {
    itemAdded_.Reset();
    polling_ = false;
}

engine::Routine StackableItemsSystem::Poll() {
    for (;;) {
        if (itemsData->InProgressRunning) Checker();
        co_await engine::WaitForSeconds{1.0f};
    }
}

// Slots are scanned by id, not in display order, and Completed slots count towards currentCapacity
// as well. Should several slots be InProgress, the highest id becomes InProgressIndex.
void StackableItemsSystem::Init() {
    StackableItemsData& data = *itemsData;
    ItemList.clear();
    data.currentCapacity = 0;
    data.InProgressIndex = -1;
    for (int id = 0; id < data.maxCapacity; ++id) {
        ItemList.push_back(data.Item(id));
        const EventStatus status = ItemList.back().Status();
        if (status != EventStatus::Empty) ++data.currentCapacity;
        if (status == EventStatus::InProgress) data.InProgressIndex = id;
    }
    data.InProgressRunning = data.InProgressIndex != -1;
}

std::vector<StackableItemsSystem::ItemClass> StackableItemsSystem::DisplayList(bool showEmpty) {
    // Remembered because GetItem rebuilds the list with the same choice; a caller's index is only
    // meaningful against the list it was last given.
    displayEmptyEvents = showEmpty;
    std::vector<ItemClass> list;
    const int start = itemsData->DisplayIndex();
    for (int position = start; position < start + itemsData->maxCapacity; ++position) {
        ItemClass item = itemsData->Item(itemsData->SlotAt(position));
        if (showEmpty || item.Status() != EventStatus::Empty) list.push_back(std::move(item));
    }
    return list;
}

std::optional<StackableItemsSystem::ItemClass> StackableItemsSystem::GetItem(int scriptIndex, int extraCount) {
    std::vector<ItemClass> list = DisplayList(displayEmptyEvents);
    // With 4 slots listed, scriptIndex 1 and extraCount 0 give 3, the last element, and
    // scriptIndex 4 gives 0, the first. A scriptIndex of 0 gives 4 and is refused below. The sum
    // is signed and wide so that a negative result is caught instead of wrapping.
    const long long index = static_cast<long long>(list.size()) - scriptIndex + extraCount;
    if (index < 0 || index >= static_cast<long long>(list.size())) {
        engine::Log::Warning("Ring " + itemsData->uniquePrefNamingString + ": no slot at " + std::to_string(index) +
                             " of a list of " + std::to_string(list.size()));
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(index)];
}

int StackableItemsSystem::GetReferenceID(int scriptIndex, int extraCount) {
    auto item = GetItem(scriptIndex, extraCount);
    return item ? item->ReferenceID() : -1;
}

std::uint64_t StackableItemsSystem::GetWaitTime(int scriptIndex, int extraCount) {
    auto item = GetItem(scriptIndex, extraCount);
    return item ? item->WaitTime() : 0;
}

void StackableItemsSystem::ItemCompleted(int scriptIndex, int extraCount, bool /*purchased*/) {
    auto item = GetItem(scriptIndex, extraCount);
    if (!item) return;
    // Collected early (paid for, whichever way the board says so) or not, a reminder still pending would tell
    // of a slot that is gone.
    const std::string reminder = item->NotificationID();
    if (!reminder.empty()) {
        if (scheduleNotification) scheduleNotification->CancelPendingNotification(reminder);
        item->SetNotificationID("");
    }
    // The slot must be Empty before the refresh, which reads the stored statuses to move the
    // display start, close the gap and pick a slot to start.
    item->SetStatus(EventStatus::Empty);
    ListRefresh();
}

void StackableItemsSystem::StartItemWithSI(int scriptIndex, int extraCount, std::uint64_t startTime) {
    auto item = GetItem(scriptIndex, extraCount);
    if (!item) return;
    globalTempItem = *item;
    CommonStartItem(startTime);
}

void StackableItemsSystem::StartAnyAvailableItem(std::optional<UserPostType> postType) {
    const int slot = itemsData->GetNextItem(static_cast<int>(EventStatus::NotStarted));
    if (slot != -1) StartItem(slot, 0, -1, postType);
}

// The order matters: the display start is moved to a filled slot first, then AutoAdjust closes
// gaps counted from that start. AutoAdjust can carry the running slot's values to another id, so
// Init must find it again before Automate decides whether the ring is idle. ListModified is raised
// here even if a start has already raised it.
void StackableItemsSystem::ListRefresh() {
    SetDisplayIndex();
    AutoAdjust();
    Init();
    Automate(0);
    ListModified.Invoke();
}

// A startTime of 0 means now. NotStarted slots go first; an Empty one is used only with autoAdd.
// Each start takes such a slot out of the choice, so a chain of overdue slots ends at the latest
// when none is left.
void StackableItemsSystem::Automate(std::uint64_t startTime) {
    if (itemsData->InProgressRunning || !itemsData->autoStart) return;
    int slot = itemsData->GetNextItem(static_cast<int>(EventStatus::NotStarted));
    if (slot == -1 && itemsData->autoAdd) slot = itemsData->GetNextItem(static_cast<int>(EventStatus::Empty));
    if (slot == -1) return;
    StartItem(slot, startTime, -1, std::nullopt);
}

// Unlike StartItemWithSI, this overwrites the slot's reference id and gives it the default type's
// wait. The wait must be stored before ScheduleReminder, which reads it back, and the start is
// fixed once so that reminder and slot count from the same moment.
void StackableItemsSystem::StartItem(int index, std::uint64_t startTime, int referenceId,
                                     std::optional<UserPostType> postType) {
    const ItemClass item = itemsData->Item(index);
    item.SetReferenceID(referenceId);
    item.SetWaitTime(itemsData->GetTotalWaitTime(static_cast<int>(itemsData->DefaultRunningSystemType)));
    const std::uint64_t start = startTime != 0 ? startTime : NowTicks();
    ScheduleReminder(item, start, postType);
    globalTempItem = item;
    CommonStartItem(start);
}

void StackableItemsSystem::CommonStartItem(std::uint64_t startTime) {
    // This refers to the member, not to a copy: Checker below may start another slot, which
    // replaces globalTempItem, so the reference must not be used after that call.
    const ItemClass& item = globalTempItem;
    const std::uint64_t start = startTime != 0 ? startTime : NowTicks();
    item.SetStartTime(start);
    item.SetStatus(EventStatus::InProgress);
    itemsData->InProgressRunning = true;
    itemsData->InProgressIndex = item.ID;
    InProgressTimeString = TimerUtils::ShowTime(start, item.WaitTime(), false, 0);
    // Counted afresh because the slot just started may have been Empty, which raises the number of
    // filled slots.
    itemsData->currentCapacity = 0;
    for (int id = 0; id < itemsData->maxCapacity; ++id) {
        if (itemsData->Item(id).Status() != EventStatus::Empty) ++itemsData->currentCapacity;
    }
    Checker();
    ListModified.Invoke();
}

void StackableItemsSystem::Checker() {
    if (itemsData->InProgressIndex < 0) return;
    const ItemClass item = itemsData->Item(itemsData->InProgressIndex);
    const std::uint64_t start = item.StartTime();
    const std::uint64_t wait = item.WaitTime();
    if (TimerUtils::isRewardReady(start, static_cast<double>(wait))) {
        // The slot is marked and the running state cleared before TimerReady, so listeners see an
        // idle ring. If a listener starts a slot itself, Automate finds the ring running and
        // starts no second one.
        item.SetStatus(EventStatus::Completed);
        itemsData->InProgressIndex = -1;
        itemsData->InProgressRunning = false;
        TimerReady.Invoke();
        // The next slot's wait starts when this one ended, not when the game noticed.
        Automate(TimerUtils::CompletionTime(start, static_cast<float>(wait)));
        return;
    }
    CurrentInProgressStartTime = start;
    CurrentInProgressWaitTime = wait;
    InProgressTimeString = TimerUtils::ShowTime(start, wait, false, 0);
    TimerNotReady.Invoke();
    mTimerUpdated.Invoke(start, wait);
}

// Turns the display so that it begins with a filled slot, without moving any values. With 4 slots,
// start 1, and slots 1 and 2 Empty, a filled slot 3 becomes the new start. A ring with nothing in
// it goes back to 0.
void StackableItemsSystem::SetDisplayIndex() {
    StackableItemsData& data = *itemsData;
    if (!data.autoAdjust) return;
    if (data.maxCapacity <= 0) {
        data.SetDisplayIndex(0);
        return;
    }
    const int start = data.DisplayIndex();
    if (data.Item(start).Status() != EventStatus::Empty) return;
    for (int position = start; position < start + data.maxCapacity; ++position) {
        const int id = data.SlotAt(position);
        if (data.Item(id).Status() != EventStatus::Empty) {
            data.SetDisplayIndex(id);
            return;
        }
    }
    data.SetDisplayIndex(0);
}

void StackableItemsSystem::AutoAdjust() {
    StackableItemsData& data = *itemsData;
    if (!data.autoAdjust) return;
    const int start = data.DisplayIndex();
    std::vector<int> moves;
    std::vector<int> gap;
    for (int position = start; position < start + data.maxCapacity; ++position) {
        if (data.Item(data.SlotAt(position)).Status() == EventStatus::Empty) {
            gap.push_back(position);
        } else {
            // A gap is moved only once a filled slot turns up behind it; Empty slots already at
            // the back stay put. For A, empty, B, empty, C the moves are 1 and 3: moving 3 gives
            // A, empty, B, C, empty, and moving 1 then gives A, B, C, empty, empty.
            moves.insert(moves.end(), gap.begin(), gap.end());
            gap.clear();
        }
    }
    // From the last position to the first: moving a front gap first would shift the later gaps' positions, and
    // two gaps would undo each other.
    for (auto position = moves.rbegin(); position != moves.rend(); ++position) MoveToLast(*position);
}

// Shifts everything behind the position one place forward and puts the remembered values last.
// Whole value sets travel, notification id included, so a moved slot can still cancel its own
// reminder.
void StackableItemsSystem::MoveToLast(int position) {
    StackableItemsData& data = *itemsData;
    const int last = data.DisplayIndex() + data.maxCapacity - 1;
    if (position >= last) return;
    const StackableItemsData::SlotValues remembered = data.Values(data.SlotAt(position));
    for (int q = position; q < last; ++q) data.SetValues(data.SlotAt(q), data.Values(data.SlotAt(q + 1)));
    data.SetValues(data.SlotAt(last), remembered);
}

void StackableItemsSystem::ScheduleReminder(const ItemClass& item, std::uint64_t start,
                                            std::optional<UserPostType> postType) {
    // The slot's id, once given, names this start's reminder only.
    item.SetNotificationID("");
    const std::optional<Category> category = ReminderCategory(itemsData->uniquePrefNamingString, postType);
    if (!category) return;
    if (!scheduleNotification) {
        engine::Log::Warning("Ring " + itemsData->uniquePrefNamingString + ": no notification scheduler; no reminder");
        return;
    }
    // A slot started in the past (chained from the previous one's end) is ready that much sooner; one whose wait
    // is over already needs no reminder.
    const std::uint64_t end = start + item.WaitTime() * static_cast<std::uint64_t>(engine::Clock::TicksPerMillisecond);
    const std::uint64_t now = NowTicks();
    // Also guards the unsigned subtraction below, which would wrap to a huge delay if the end lay
    // in the past.
    if (end <= now) return;
    const std::uint64_t ticksPerSecond = static_cast<std::uint64_t>(engine::Clock::TicksPerSecond);
    // Rounded up so that the reminder does not come before the slot is ready: 1.2 seconds left
    // become 2.
    const std::uint64_t seconds = (end - now + ticksPerSecond - 1) / ticksPerSecond;
    const auto delay = static_cast<std::int32_t>(
        std::min<std::uint64_t>(seconds, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())));
    // The category is handed over through this field, so it is set before the call. The callback
    // keeps its own copy of the handle, which is enough to reach the stored settings.
    scheduleNotification->notificationType = *category;
    scheduleNotification->Notification_Delay(delay, [item](const std::string& id) { item.SetNotificationID(id); });
}

}  // namespace vellora
