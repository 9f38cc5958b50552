/*
 * Manages a ring of reward slots whose state lives in the platform settings, not in memory. Load
 * reads the fixed rules of a ring from its file, and ItemClass reads and writes the fields of one
 * slot under keys of its own. The ring's methods walk the slots in a circle from the saved display
 * index. AddEvent fills a slot and takes its wait from a table of milliseconds per reward type,
 * built on first use.
 */
#include "core/rings/StackableItemsData.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "core/data/DataFile.h"
#include "core/data/DataReader.h"
#include "core/data/EnumName.h"
#include "core/util/UInt64Settings.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

using RewardType = StackableItemsData::RewardType;
using EventStatus = StackableItemsData::EventStatus;

constexpr EnumName<RewardType> RewardTypeNames[] = {
    {RewardType::QuestReward, "QuestReward"},
    {RewardType::TimedReward, "TimedReward"},
    {RewardType::GameReward, "GameReward"},
    {RewardType::TutorialGameReward, "TutorialGameReward"},
    {RewardType::RandomPremiumReward, "RandomPremiumReward"},
    {RewardType::RandomVerifiedReward, "RandomVerifiedReward"},
    {RewardType::ReferralReward, "ReferralReward"},
};

// Far beyond any ring a board shows, and small enough that slot keys stay short.
constexpr int MaxSlots = 64;

}  // namespace

// Each part is widened before it is multiplied, because 25 days in milliseconds already overflow a
// 32-bit int. One day, 2 hours and 30 minutes give 95,400,000.
std::uint64_t StackableItemsData::waitTime::Milliseconds() const {
    return static_cast<std::uint64_t>(days) * 86'400'000 + static_cast<std::uint64_t>(hours) * 3'600'000 +
           static_cast<std::uint64_t>(minutes) * 60'000 + static_cast<std::uint64_t>(seconds) * 1'000;
}

// --- ItemClass

std::string StackableItemsData::ItemClass::Key(const char* word) const {
    // Prefix, word and slot number in this order: prefix "ring", word "Status" and ID 3 give
    // "ringStatus3". Changing the order or a word would orphan the values players have saved.
    return PreNamingString + word + std::to_string(ID);
}

StackableItemsData::EventStatus StackableItemsData::ItemClass::Status() const {
    const int stored = platform::Settings::Current().GetInt(Key("Status"), 0);
    // The number comes from storage, so it is checked before the cast. The stored value is not
    // repaired, and each further read warns again.
    if (stored < static_cast<int>(EventStatus::Empty) || stored > static_cast<int>(EventStatus::Completed)) {
        engine::Log::Warning("Ring slot " + Key("Status") + " holds the status " + std::to_string(stored) +
                             ", which is none; it reads as empty");
        return EventStatus::Empty;
    }
    return static_cast<EventStatus>(stored);
}

void StackableItemsData::ItemClass::SetStatus(EventStatus status) const {
    platform::Settings::Current().SetInt(Key("Status"), static_cast<int>(status));
}

// Reads 0 when nothing is saved, the same value AddEvent writes for an event that has not started.
std::uint64_t StackableItemsData::ItemClass::StartTime() const { return UInt64Settings::GetOrCreate(Key("StartTime"), 0); }

void StackableItemsData::ItemClass::SetStartTime(std::uint64_t ticks) const { UInt64Settings::Set(Key("StartTime"), ticks); }

std::uint64_t StackableItemsData::ItemClass::WaitTime() const { return UInt64Settings::GetOrCreate(Key("waitTime"), 0); }

void StackableItemsData::ItemClass::SetWaitTime(std::uint64_t milliseconds) const {
    UInt64Settings::Set(Key("waitTime"), milliseconds);
}

// -1 means that no reference has been saved for the slot.
int StackableItemsData::ItemClass::ReferenceID() const { return platform::Settings::Current().GetInt(Key("ReferenceID"), -1); }

void StackableItemsData::ItemClass::SetReferenceID(int id) const {
    platform::Settings::Current().SetInt(Key("ReferenceID"), id);
}

std::string StackableItemsData::ItemClass::NotificationID() const {
    return platform::Settings::Current().GetString(Key("NotificationID"), "");
}

void StackableItemsData::ItemClass::SetNotificationID(const std::string& id) const {
    platform::Settings::Current().SetString(Key("NotificationID"), id);
}

// --- the asset

std::shared_ptr<StackableItemsData> StackableItemsData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& ring) {
        auto data = std::make_shared<StackableItemsData>();
        data->uniquePrefNamingString = ring.String("uniquePrefNamingString");
        if (data->uniquePrefNamingString.empty()) ring.Fail("uniquePrefNamingString", "a ring needs a prefix");
        // At least one slot, so the modulo arithmetic of a loaded ring never divides by 0.
        data->maxCapacity = ring.Int("maxCapacity", 1, MaxSlots);
        data->autoStart = ring.Bool("autoStart");
        data->autoAdd = ring.Bool("autoAdd");
        data->autoAdjust = ring.Bool("autoAdjust");
        data->DefaultRunningSystemType = ring.EnumByName("DefaultRunningSystemType", RewardTypeNames);
        std::set<RewardType> types;
        data->rewardWaitTime = ring.Array(
            "rewardWaitTime",
            [&types](DataReader& row) {
                waitTime wait;
                wait.type = row.EnumByName("type", RewardTypeNames);
                // GetTotalWaitTime takes the first matching row, so a second one for the same type
                // would never be used.
                if (!types.insert(wait.type).second) row.Fail("type", "the type has a row already");
                wait.days = row.Int("days", 0, 365);
                wait.hours = row.Int("hours", 0, 23);
                wait.minutes = row.Int("minutes", 0, 59);
                wait.seconds = row.Int("seconds", 0, 59);
                return wait;
            },
            1);
        // GetTotalWaitTime falls back to this type's row for unknown types, so a loaded ring must
        // have it.
        if (!types.count(data->DefaultRunningSystemType)) {
            ring.Fail("rewardWaitTime", "holds no row for the DefaultRunningSystemType");
        }
        return data;
    });
}

int StackableItemsData::DisplayIndex() const {
    const int stored = platform::Settings::Current().GetInt(uniquePrefNamingString + "DisplayIndex", 0);
    if (maxCapacity <= 0) return 0;
    if (stored >= 0 && stored < maxCapacity) return stored;
    // An index past the end wraps, a negative one becomes 0: with 5 slots, 7 turns into 2 and -3
    // into 0.
    const int taken = stored < 0 ? 0 : stored % maxCapacity;
    engine::Log::Warning("ItemList Count: " + std::to_string(maxCapacity) +
                         " is lower than Display Index: " + std::to_string(stored) + "; the ring shows from slot " +
                         std::to_string(taken));
    // Kept repaired, so the fault is told once.
    SetDisplayIndex(taken);
    return taken;
}

void StackableItemsData::SetDisplayIndex(int index) const {
    platform::Settings::Current().SetInt(uniquePrefNamingString + "DisplayIndex", index);
}

// Maps any position onto the ring. The second modulo is needed because % keeps the sign in C++:
// with 5 slots, -1 gives 4 and 7 gives 2.
int StackableItemsData::SlotAt(int position) const {
    if (maxCapacity <= 0) return 0;
    return ((position % maxCapacity) + maxCapacity) % maxCapacity;
}

// The values are listed in the field order of SlotValues, so the two must change together.
StackableItemsData::SlotValues StackableItemsData::Values(int id) const {
    const ItemClass item = Item(id);
    return {item.StartTime(), item.ReferenceID(), item.WaitTime(), item.NotificationID(), item.Status()};
}

// Writes all five fields, so the Values of one slot written to another id copy it completely.
void StackableItemsData::SetValues(int id, const SlotValues& values) const {
    const ItemClass item = Item(id);
    item.SetStartTime(values.startTime);
    item.SetReferenceID(values.referenceId);
    item.SetWaitTime(values.waitTime);
    item.SetNotificationID(values.notificationId);
    item.SetStatus(values.status);
}

void StackableItemsData::AddEvent(int index, int rewardTypeInt, int referenceId, int waitTimeEvent) {
    // -1 asks for the first empty slot counted from the display index; if there is none,
    // GetNextItem also returns -1 and the range test below catches it. An index given by the
    // caller is used whatever state that slot is in.
    const int slot = index == -1 ? GetNextItem(static_cast<int>(EventStatus::Empty)) : index;
    if (slot < 0 || slot >= maxCapacity) {
        engine::Log::Warning("Ring " + uniquePrefNamingString + ": no slot " +
                             (index == -1 ? std::string("is empty") : std::to_string(index) + " exists") +
                             " to add an event to");
    } else {
        const ItemClass item = Item(slot);
        item.SetReferenceID(referenceId);
        item.SetStartTime(0);
        item.SetStatus(EventStatus::NotStarted);
        _tempItem = item;
        // Despite its name, waitTimeEvent is a reward type and not a duration. It goes before
        // rewardTypeInt, and -1 in both selects the ring's default: with -1 and 2, the wait of
        // type 2 applies.
        const int type = waitTimeEvent != -1 ? waitTimeEvent
                         : rewardTypeInt != -1 ? rewardTypeInt
                                               : static_cast<int>(DefaultRunningSystemType);
        item.SetWaitTime(GetTotalWaitTime(type));
    }
    // Raised even when no slot took the event, so a listener should read the slots and not assume
    // a new one.
    ItemAdded.Invoke();
}

// Looks at each slot once, starting with the one displayed: from 3 in a ring of 5 the order is 3,
// 4, 0, 1, 2. Returns -1 when no slot has the status.
int StackableItemsData::GetNextItem(int type) const {
    const int start = DisplayIndex();
    for (int position = start; position < start + maxCapacity; ++position) {
        const int id = SlotAt(position);
        if (static_cast<int>(Item(id).Status()) == type) return id;
    }
    return -1;
}

std::uint64_t StackableItemsData::GetTotalWaitTime(int type) {
    if (!_isWaitTimeSet) {
        _isWaitTimeSet = true;
        BuildWaitTimes();
    }
    // TotalWaitTime runs parallel to rewardWaitTime, entry for entry. If the rows change after the
    // first use, SetWaitTime must run again or the indexes no longer match.
    auto row = [this](int wanted) -> const std::uint64_t* {
        for (std::size_t i = 0; i < rewardWaitTime.size(); ++i) {
            if (static_cast<int>(rewardWaitTime[i].type) == wanted) return &TotalWaitTime[i];
        }
        return nullptr;
    };
    if (const std::uint64_t* wait = row(type)) return *wait;
    const int fallback = static_cast<int>(DefaultRunningSystemType);
    engine::Log::Warning("Reward Type Not Found for GetTotalWaitTime: " + std::to_string(type) + " in ring " +
                         uniquePrefNamingString + "; its default wait applies");
    const std::uint64_t* wait = row(fallback);
    // Load guarantees the default row, so 0 is left for a ring that was filled in some other way.
    return wait ? *wait : 0;
}

// Resets the running state held in memory and rebuilds the waits; the slots saved in the settings
// are not touched.
void StackableItemsData::SetWaitTime() {
    currentCapacity = 0;
    InProgressRunning = false;
    InProgressIndex = -1;
    _isWaitTimeSet = true;
    BuildWaitTimes();
}

void StackableItemsData::BuildWaitTimes() {
    // Cleared first, because appending to old entries would break the pairing with rewardWaitTime.
    TotalWaitTime.clear();
    std::transform(rewardWaitTime.begin(), rewardWaitTime.end(), std::back_inserter(TotalWaitTime),
                   [](const waitTime& row) { return row.Milliseconds(); });
}

}  // namespace vellora
