#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataFolder.h"
#include "core/gamedata/VLGameData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "posting/ContentDoubles.h"
#include "posting/queue/PostQueueManager.h"
#include "progression/rewards/RewardManager.h"
#include "shell/ShellServicesFixture.h"

namespace vellora::testing {

constexpr std::uint64_t Hour = 3'600'000;
constexpr std::uint64_t Minute = 60'000;

// The queue over the shipped waits and reward tables, with content doubles for every kind, a dress-up picture
// stored, reminders allowed, a pay-out that writes down what it is given, and the shell's views and analytics
// recorder.
class PostQueueTest : public ShellServicesTest {
protected:
    using Status = QueuedPost::QueuedPostStatus;
    using Statuses = std::vector<Status>;

    PostQueueTest() {
        scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(11));
        VLGameData::CurrentTaggedUsers.clear();
        PlayerRecord::Current().Change([](PlayerCloudData& record) {
            record.isMiniGamesTutorialComplete = true;
            record.playerLastLevel = 1;
        });
        player.ShowNotification(true);
        RewardManager& rewards = RewardManager::Instance();
        rewards.goldRewardData = MiniGameRewardBase::Load<GoldRewardData>(DataFolder::Find() / GoldRewardData::DataFile);
        rewards.followersRewardData =
            MiniGameRewardBase::Load<FollowersRewardData>(DataFolder::Find() / FollowersRewardData::DataFile);
        rewards.playerData = &player;
        pictures.AddToGameItems(0, "Night out", 1, {3, 8}, 4, 2);
        VLGameData::CurrentDressQuality(DressQuality::Positive);
    }

    // The queue on a node of the test scene, started (one frame) over whatever the settings hold.
    PostQueueManager& StartQueue() {
        engine::Node& node = scene.CreateRoot("Queue");
        auto& notifications = node.AddComponent<LocalNotificationsSystem>();
        notifications.playerData = &player;
        queue = &node.AddComponent<PostQueueManager>();
        queue->rewardManager = &likes;
        queue->commentsPlayerData = &comments;
        queue->gameData = &pictures;
        queue->memeData = &memes;
        queue->travelData = &travel;
        queue->foodGameData = &food;
        queue->scheduleNotification = &notifications;
        queue->waitTimes = PostWaitTimes::Load(DataFolder::Find() / PostWaitTimes::DataFile);
        queue->SetRewardSlot(payOut, [this](const QueuedPost& slot) {
            paidOut.push_back(slot.Index);
            return payOutAnswer;
        });
        Frames(1);
        return *queue;
    }

    Statuses SlotStatuses() const {
        Statuses statuses;
        for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) statuses.push_back(queue->Slot(slot).Status());
        return statuses;
    }

    // The device clock moves on, then the countdowns poll.
    void Pass(double seconds) {
        clock->AdvanceSeconds(seconds);
        Seconds(1.1);
    }

    std::string CaptionOf(int slot) const { return queue->Slot(slot).PostData()->description; }

    std::shared_ptr<platform::LocalCategoryNotificationScheduler> scheduler =
        scope.Use<platform::CategoryNotificationScheduler>(
            std::make_shared<platform::LocalCategoryNotificationScheduler>(std::filesystem::path()));
    engine::Scene& scene = TestScene();
    VLPlayerData player;
    VLRewardManager likes{player};
    VLCommentsPlayerData comments = VLCommentsPlayerData::Load(DataFolder::Find() / VLCommentsPlayerData::DataFile);
    VLGameData pictures;
    MemeDouble memes = MemeDouble::Catalogue(2, 2, 2, 1);
    TravelDouble travel = TravelDouble::Catalogue(2, 2);
    engine::Node& foodNode = scene.CreateRoot("Food");
    FoodDouble& food = foodNode.AddComponent<FoodDouble>();
    PostQueueManager* queue = nullptr;
    // The pay-out of collected slots: the slots it was given, in order, and what it answers.
    engine::Node& payOut = scene.CreateRoot("PayOut");
    std::vector<int> paidOut;
    bool payOutAnswer = true;
};

}  // namespace vellora::testing
