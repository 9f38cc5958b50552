#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace vellora {

// The data asset of one ring of timed slots: its settings and wait table (from a data file) and the per-slot
// values, which live in the stored settings under keys made from the ring's prefix and the slot id. The stored
// values are the truth; the counts below are rebuilt from them by the ring's StackableItemsSystem.
class StackableItemsData : public engine::Object {
public:
    enum class EventStatus { Empty = 0, NotStarted = 1, InProgress = 2, Completed = 3 };
    enum class RewardType {
        QuestReward = 0,
        TimedReward = 1,
        GameReward = 2,
        TutorialGameReward = 3,
        RandomPremiumReward = 4,
        RandomVerifiedReward = 5,
        ReferralReward = 6,
    };

    // One row of the wait table.
    struct waitTime {
        RewardType type = RewardType::QuestReward;
        int days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;

        std::uint64_t Milliseconds() const;
    };

    // A handle on one slot: it holds no values, it reads and writes the slot's stored settings.
    class ItemClass {
    public:
        ItemClass() = default;
        ItemClass(int id, std::string prefix) : ID(id), PreNamingString(std::move(prefix)) {}

        int ID = 0;
        std::string PreNamingString;

        // A stored status that is no EventStatus reads Empty (logged).
        EventStatus Status() const;
        void SetStatus(EventStatus status) const;
        // Tick stamp; written as "0" when absent. A stored text that is no number reads 0 (logged).
        std::uint64_t StartTime() const;
        void SetStartTime(std::uint64_t ticks) const;
        // Milliseconds; as StartTime.
        std::uint64_t WaitTime() const;
        void SetWaitTime(std::uint64_t milliseconds) const;
        int ReferenceID() const;
        void SetReferenceID(int id) const;
        // The id of the slot's pending local notification; empty for none.
        std::string NotificationID() const;
        void SetNotificationID(const std::string& id) const;

        bool operator==(const ItemClass& other) const { return ID == other.ID && PreNamingString == other.PreNamingString; }

    private:
        std::string Key(const char* word) const;
    };

    // The five stored values of a slot, moved together when the ring reorders.
    struct SlotValues {
        std::uint64_t startTime = 0;
        int referenceId = -1;
        std::uint64_t waitTime = 0;
        std::string notificationId;
        EventStatus status = EventStatus::Empty;
    };

    // Reads a ring asset:
    //   { "uniquePrefNamingString": "Game", "maxCapacity": 4, "autoStart": false, "autoAdd": false,
    //     "autoAdjust": true, "DefaultRunningSystemType": "GameReward",
    //     "rewardWaitTime": [ { "type": "GameReward", "days": 0, "hours": 0, "minutes": 30, "seconds": 0 } ] }
    // The wait table must hold the default type's row, and no type twice. Faults throw DataError naming the
    // file and entry.
    static std::shared_ptr<StackableItemsData> Load(const std::filesystem::path& file);

    RewardType DefaultRunningSystemType = RewardType::QuestReward;
    std::vector<waitTime> rewardWaitTime;
    engine::Event<> ItemAdded;
    std::string uniquePrefNamingString;
    int maxCapacity = 4;
    bool autoStart = false;
    bool autoAdd = false;
    bool autoAdjust = false;

    // Rebuilt from the stored values.
    int currentCapacity = 0;
    bool InProgressRunning = false;
    int InProgressIndex = -1;

    // The display start: the stored rotation offset, 0 to maxCapacity - 1. A stored value outside that range is
    // taken modulo the slot count (a negative one as 0) and stored so, logged.
    int DisplayIndex() const;
    void SetDisplayIndex(int index) const;

    ItemClass Item(int id) const { return ItemClass(id, uniquePrefNamingString); }
    // The slot id shown at display position `position` (DisplayIndex() to DisplayIndex() + maxCapacity - 1).
    int SlotAt(int position) const;

    SlotValues Values(int id) const;
    void SetValues(int id, const SlotValues& values) const;

    // Fills slot `index` (-1: the first Empty slot in display order) as NotStarted with `referenceId`, start 0 and
    // the wait of `waitTimeEvent`, else of `rewardTypeInt`, else of the default type (-1 meaning not given),
    // then raises ItemAdded. A ring without such a slot fills nothing (logged); ItemAdded is raised all the same.
    void AddEvent(int index, int rewardTypeInt, int referenceId, int waitTimeEvent);
    // The slot id of the first slot in display order whose status is `type`; -1 when none.
    int GetNextItem(int type) const;
    // The wait of the type's row in milliseconds; a type without a row (logged) gets the default type's wait.
    std::uint64_t GetTotalWaitTime(int type);
    void SetWaitTime();

    // The slot AddEvent filled last.
    const ItemClass& TempItem() const { return _tempItem; }

private:
    void BuildWaitTimes();

    std::vector<std::uint64_t> TotalWaitTime;
    ItemClass _tempItem;
    bool _isWaitTimeSet = false;
};

}  // namespace vellora
