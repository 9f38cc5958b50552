#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestEngine.h"
#include "core/rings/StackableItemsData.h"
#include "core/rings/StackableItemsSystem.h"
#include "core/save/VLPlayerData.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora::testing {

// A ring on an engine with a manual clock, an in-memory settings store and the device's category scheduler,
// with the player's notifications switched on.
class RingTest : public testsupport::EngineTest {
protected:
    using Status = StackableItemsData::EventStatus;
    using Reward = StackableItemsData::RewardType;
    static constexpr std::uint64_t Minute = 60'000;  // ms

    RingTest() {
        playerData.ShowNotification(true);
        engine::Node& node = TestScene().CreateRoot("Notifications");
        reminders = &node.AddComponent<LocalNotificationsSystem>();
        reminders->playerData = &playerData;
        Frames(1);
    }

    // A ring of `capacity` slots whose default type, QuestReward, waits `defaultWait` ms; a TimedReward row
    // waits 5 minutes.
    static std::shared_ptr<StackableItemsData> Data(const std::string& prefix, int capacity = 4, bool autoStart = false,
                                                    bool autoAdd = false, bool autoAdjust = true,
                                                    std::uint64_t defaultWait = 20 * Minute) {
        auto data = std::make_shared<StackableItemsData>();
        data->uniquePrefNamingString = prefix;
        data->maxCapacity = capacity;
        data->autoStart = autoStart;
        data->autoAdd = autoAdd;
        data->autoAdjust = autoAdjust;
        data->DefaultRunningSystemType = Reward::QuestReward;
        StackableItemsData::waitTime main;
        main.type = Reward::QuestReward;
        main.seconds = static_cast<int>(defaultWait / 1'000 % 60);
        main.minutes = static_cast<int>(defaultWait / Minute);
        StackableItemsData::waitTime timed;
        timed.type = Reward::TimedReward;
        timed.minutes = 5;
        data->rewardWaitTime = {main, timed};
        return data;
    }

    // The ring's system, started.
    StackableItemsSystem& Start(std::shared_ptr<StackableItemsData> data) {
        auto& ring = TestScene().CreateRoot("Ring " + data->uniquePrefNamingString).AddComponent<StackableItemsSystem>();
        ring.itemsData = std::move(data);
        ring.scheduleNotification = reminders;
        Frames(1);
        return ring;
    }

    // The device clock's now, `minutesAgo` minutes back, as a tick stamp.
    std::uint64_t Ago(double minutesAgo) const {
        return static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks() -
                                          static_cast<std::int64_t>(minutesAgo * 60 * engine::Clock::TicksPerSecond));
    }

    // Writes a slot's stored values, as a earlier run left them.
    static void Put(const StackableItemsData& data, int id, Status status, int reference = -1, std::uint64_t start = 0,
                    std::uint64_t wait = 20 * Minute) {
        data.SetValues(id, {start, reference, wait, "", status});
    }

    // The reference ids in display order, -1 for an empty slot.
    static std::vector<int> Order(const StackableItemsData& data) {
        std::vector<int> order;
        const int start = data.DisplayIndex();
        for (int position = start; position < start + data.maxCapacity; ++position) {
            auto item = data.Item(data.SlotAt(position));
            order.push_back(item.Status() == Status::Empty ? -1 : item.ReferenceID());
        }
        return order;
    }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    testsupport::TempDir device;
    std::shared_ptr<platform::LocalCategoryNotificationScheduler> category =
        scope.Use<platform::CategoryNotificationScheduler>(
            std::make_shared<platform::LocalCategoryNotificationScheduler>(device.Path()));
    VLPlayerData playerData;
    LocalNotificationsSystem* reminders = nullptr;
};

}  // namespace vellora::testing
