#pragma once
#include <cstdint>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "core/time/TimeController.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/daily/DailyRewardData.h"
#include "progression/daily/RewardButton.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora {

// The daily reward board: every period (a countdown timer that outlives the game) unlocks three or four groups
// of tiles, and each rewarded video the player watches opens the next tile, which pays a money and a coin
// amount. How far the player got lives in the device's stored settings.
//
// One video pays one tile: each show carries its own callbacks, and a show that fails or ends unrewarded pays
// nothing and frees the watch button. A tile's pay is credited and the record saved before the board stores
// that the tile is open, and the popup then only counts the amount up, so a game ended meanwhile loses nothing
// and pays nothing twice.
class DailyRewardManager : public engine::Component {
public:
    struct RewardItem {
        engine::Ref<RewardButton> button;
        DailyRewardData::RewardItem amounts;
    };
    struct RewardGroup {
        engine::Ref<engine::Node> rewardGroup;
        std::vector<RewardItem> rewardItems;
    };

    static constexpr const char* OpenedTillIndexKey = "_openedTillIndex";
    static constexpr const char* UnlockedTillIndexKey = "_unlockedTillIndex";
    static constexpr const char* UnlockedTillGroupIndexKey = "_unlockedTillGroupIndex";
    static constexpr const char* RewardGroupUnlockedCountKey = "_rewardGroupUnlockedCount";
    static constexpr const char* NeverError = "RewardManager.WatchRewardedAd(): This should never occur!!";

    std::int32_t hours = 24;
    std::int32_t minutes = 0;
    // Timer 2 of the countdown timers.
    engine::Ref<TimeController> timeManager;
    std::vector<RewardGroup> rewardGroups;
    OpenMediationSO* openMediationSo = nullptr;
    engine::Ref<engine::Button> watchAdButton;
    bool disableTimer = false;
    engine::Ref<engine::Text> timerText;
    engine::Ref<LocalNotificationsSystem> localNotificationSystem;
    engine::Ref<VLPlayerData> playerData;

    // Raised whenever groups are unlocked.
    static inline engine::Event<> OnRewardAvailable;
    // A tile waits to be opened, or the period's groups are used up (the scene shows and hides the banner).
    engine::Event<> OnDailyRewardCompleted;
    engine::Event<> OnDailyRewardAvailable;

    std::uint64_t waitTimeInSeconds = 0;
    bool isRewardAvailable = false;

    void WatchRewardedAd();
    void RewardTimerCompleted(int id);
    void UpdateTimeText(int id, std::uint64_t startTime, std::uint64_t waitTime);
    void OnVideoAdAvailable();
    void OnVideoAdUnavailable();
    void GiveReward();
    void OnAdClosed();

    void UnlockReward(std::int32_t level);
    void LoadRewardData();
    void SaveRewardData() const;
    void ResetRewards();
    // 3 groups for a draw of 0 to 80 of 0 to 100, else 4.
    static std::int32_t GetRewardGroupLevel();

    std::int32_t OpenedTillIndex() const { return _openedTillIndex; }
    std::int32_t UnlockedTillIndex() const { return _unlockedTillIndex; }
    std::int32_t UnlockedTillGroupIndex() const { return _unlockedTillGroupIndex; }
    std::int32_t RewardGroupUnlockedCount() const { return _rewardGroupUnlockedCount; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool GroupRemains() const;
    bool AdReady() const;
    // The watch button may be tapped: a group remains, a video is ready and none is showing.
    void FreeWatchButton();
    void SetWatchButton(bool interactable);
    void StartPeriod();
    // Money, then coins, with their resource events; the record is written at once.
    void Credit(std::int32_t money, std::int32_t coins);
    // The stored indexes name a tile of the unlocked groups.
    bool StoredIndexesHold() const;
    void RaiseState();

    int _dailyRewardTimerId = static_cast<int>(TimeController::TimeControllersEnums::DailyRewardTimer);
    std::int32_t _openedTillIndex = 0;
    std::int32_t _unlockedTillIndex = 0;
    std::int32_t _unlockedTillGroupIndex = 0;
    std::int32_t _rewardGroupUnlockedCount = 0;
    const RewardItem* _currentRewardItem = nullptr;
    // A video of this board is showing: its callbacks are attached, so the button stays disabled.
    bool watching_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vellora
