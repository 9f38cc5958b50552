#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rings/StackableItemsData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "posting/records/UserPostType.h"

namespace vellora {

class LocalNotificationsSystem;

// Drives one ring of timed slots: polls the running slot once a second, completes it when its wait is over and
// starts the next one from the moment the previous one ended (so waits chain while the game is closed), keeps
// the display order with the empty slots at the back, reminds the player when a slot it starts will be ready,
// and announces every change.
//
// Board callers address a slot from the back of the displayed list: GetItem(scriptIndex, extraCount) is element
// count - scriptIndex + extraCount of the list the last DisplayList call built.
class StackableItemsSystem : public engine::Component {
public:
    using ItemClass = StackableItemsData::ItemClass;
    using EventStatus = StackableItemsData::EventStatus;

    // The scene's category scheduler; reminders are skipped (logged) without one.
    engine::Ref<LocalNotificationsSystem> scheduleNotification;
    // Start stamp and wait (ms) of the running slot, at each check while its wait is not over.
    engine::Event<std::uint64_t, std::uint64_t> mTimerUpdated;
    std::shared_ptr<StackableItemsData> itemsData;

    engine::Event<> Ready;
    engine::Event<> TimerNotReady;
    engine::Event<> TimerReady;
    engine::Event<> ListModified;

    std::uint64_t CurrentInProgressStartTime = 0;
    std::uint64_t CurrentInProgressWaitTime = 0;
    // The running slot's remaining time in words ("12 Minutes"), as of the last check.
    std::string InProgressTimeString;
    // Handles on slots 0 to N - 1, in slot order.
    std::vector<ItemClass> ItemList;

    std::vector<ItemClass> DisplayList(bool showEmpty);
    // None (logged) when the index falls outside the displayed list.
    std::optional<ItemClass> GetItem(int scriptIndex, int extraCount);
    // -1 and 0 for no slot.
    int GetReferenceID(int scriptIndex, int extraCount);
    std::uint64_t GetWaitTime(int scriptIndex, int extraCount);
    // The player collected the slot: its pending reminder is cancelled, the slot emptied and the ring refreshed.
    // `purchased`: collected early for premium currency.
    void ItemCompleted(int scriptIndex, int extraCount, bool purchased);
    // Starts the slot as it is (its own wait and reference id), at `startTime` (0: now), without a reminder.
    void StartItemWithSI(int scriptIndex, int extraCount, std::uint64_t startTime);
    // Starts the first NotStarted slot in display order now, if there is one; the reminder names the post's kind.
    void StartAnyAvailableItem(std::optional<UserPostType> postType);
    void ListRefresh();

    bool DisplayEmptyEvents() const { return displayEmptyEvents; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void Automate(std::uint64_t startTime);
    void StartItem(int index, std::uint64_t startTime, int referenceId, std::optional<UserPostType> postType);
    void CommonStartItem(std::uint64_t startTime);
    void Checker();
    void SetDisplayIndex();
    void AutoAdjust();
    void MoveToLast(int position);
    void ScheduleReminder(const ItemClass& item, std::uint64_t start, std::optional<UserPostType> postType);
    engine::Routine Poll();

    ItemClass globalTempItem;
    bool displayEmptyEvents = false;
    bool started_ = false;
    bool polling_ = false;
    engine::Subscription itemAdded_;
};

}  // namespace vellora
