/*
 * Runs a board of reward tiles that are opened in order, one for each rewarded ad watched, until a
 * period timer brings a fresh board. Start restores the stored indexes, and a completed timer
 * leads to UnlockReward and then StartPeriod. A watch runs from WatchRewardedAd to GiveReward,
 * which pays and moves to the next tile, and to OnAdClosed, which frees the button. These steps
 * share four indexes, kept in the settings store, the current tile, and watching_, which marks a
 * show under way.
 */
#include "progression/daily/DailyRewardManager.h"

#include <algorithm>
#include <string>

#include "core/save/PlayerCloudDataManager.h"
#include "core/time/TimerUtils.h"
#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/settings/Settings.h"
#include "progression/premium/VLPremiumRewardManager.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

namespace {

platform::SettingsStore& Store() { return platform::Settings::Current(); }

// Analytics are optional: with no controller the event is dropped.
void Send(ANALYTICS_EVENTS event) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) analytics->SendEvent(event);
}

}  // namespace

void DailyRewardManager::OnEnable() {
    if (TimeController* timer = timeManager.Get()) {
        subscriptions_.push_back(
            timer->CompletedCallback.Subscribe(engine::Guard(*this, [this](int id) { RewardTimerCompleted(id); })));
        subscriptions_.push_back(timer->InProgressCallback.Subscribe(engine::Guard(
            *this, [this](int id, std::uint64_t start, std::uint64_t wait) { UpdateTimeText(id, start, wait); })));
    }
    if (openMediationSo) {
        subscriptions_.push_back(
            openMediationSo->onRewardedVideoAvailable.Subscribe(engine::Guard(*this, [this] { OnVideoAdAvailable(); })));
        subscriptions_.push_back(openMediationSo->onRewardedVideoUnavailable.Subscribe(
            engine::Guard(*this, [this] { OnVideoAdUnavailable(); })));
        // A show that fails never closes: nothing is paid and the button is free again.
        subscriptions_.push_back(openMediationSo->onRewardedVideoFailed.Subscribe(engine::Guard(*this, [this] {
            // The exchange clears the flag and tells whether this board had a show under way; a
            // failure that comes without one is ignored.
            if (!std::exchange(watching_, false)) return;
            FreeWatchButton();
        })));
    }
}

void DailyRewardManager::OnDisable() { subscriptions_.clear(); }

void DailyRewardManager::Start() {
    if (watchAdButton) watchAdButton->onClick.AddListener(engine::Guard(*this, [this] { WatchRewardedAd(); }));
    // Off until LoadRewardData finds a tile left to open and an ad ready.
    SetWatchButton(false);
    // Comes before the timer check, so a board without a timer still shows its stored tiles.
    LoadRewardData();
    TimeController* timer = timeManager.Get();
    if (!timer) {
        engine::Log::Error("The daily reward board has no period timer; it unlocks nothing");
        return;
    }
    // The timer's callbacks carry this id, and RewardTimerCompleted and UpdateTimeText ignore any
    // other.
    timer->Id = _dailyRewardTimerId;
    // An empty timer starts a period and a fresh board, in place of what LoadRewardData has just
    // restored; otherwise the stored board stands.
    if (timer->Status() == TimeController::TimeStatus::Empty) {
        StartPeriod();
        UnlockReward(GetRewardGroupLevel());
    }
    timer->Init();
    RaiseState();
}

void DailyRewardManager::StartPeriod() {
    // A negative wait is raised to 0 before the cast, which would turn it into a huge one. A
    // period of 24 hours and 0 minutes is 86,400,000 ms.
    const auto wait = static_cast<std::uint64_t>(std::max<std::int64_t>(TimerUtils::GetWaitTimeInMs(0, minutes, hours, 0), 0));
    timeManager->Create(static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()), wait);
    timeManager->StartTimer();
    if (LocalNotificationsSystem* reminders = localNotificationSystem.Get()) {
        reminders->notificationType = LocalNotificationsSystem::NotificationCategories::DailyReward;
        // The reminder's delay is in seconds, so 86,400,000 ms becomes 86,400.
        reminders->Notification_Delay(static_cast<std::int32_t>(wait / 1000));
    }
}

// The upper end is left out, so the draw runs from 0 to 100: 81 of the 101 values give three
// groups and the other 20 give four.
std::int32_t DailyRewardManager::GetRewardGroupLevel() { return engine::Random::Current().NextInt(0, 101) <= 80 ? 3 : 4; }

// True while an unlocked group still has a tile to open. Once the last one is done,
// _unlockedTillGroupIndex equals the unlocked count and names no open group, so methods ask this
// before they use it to index rewardGroups.
bool DailyRewardManager::GroupRemains() const { return _unlockedTillGroupIndex < _rewardGroupUnlockedCount; }

bool DailyRewardManager::AdReady() const { return openMediationSo && openMediationSo->IsRewardedVideoReady(); }

void DailyRewardManager::SetWatchButton(bool interactable) {
    if (watchAdButton) watchAdButton->SetInteractable(interactable);
}

void DailyRewardManager::FreeWatchButton() { SetWatchButton(GroupRemains() && AdReady() && !watching_); }

void DailyRewardManager::RaiseState() { (GroupRemains() ? OnDailyRewardAvailable : OnDailyRewardCompleted).Invoke(); }

void DailyRewardManager::ResetRewards() {
    _openedTillIndex = _unlockedTillIndex = _unlockedTillGroupIndex = _rewardGroupUnlockedCount = 0;
    // The pointer leads into rewardGroups, so it is cleared together with the indexes that chose
    // its tile.
    _currentRewardItem = nullptr;
    // Goes through all groups and not just the unlocked ones: after a board of four, a board of
    // three has to hide the fourth.
    for (const RewardGroup& group : rewardGroups) {
        for (const RewardItem& item : group.rewardItems) {
            if (item.button) item.button->SetSelected(false);
        }
        if (group.rewardGroup) group.rewardGroup->SetActive(false);
    }
}

// Checks that the stored indexes agree with each other and with the groups at hand.
// _openedTillIndex counts tiles across groups, _unlockedTillIndex within the current one. With
// groups of three tiles, one group done and two tiles opened in the next, they are 5 and 2, and 5
// = 3 + 2 holds.
bool DailyRewardManager::StoredIndexesHold() const {
    const auto groups = static_cast<std::int32_t>(rewardGroups.size());
    // Checked first, because the bounds of the group index, and so of the loop below, rest on this
    // count.
    if (_rewardGroupUnlockedCount < 0 || _rewardGroupUnlockedCount > groups) return false;
    if (_unlockedTillGroupIndex < 0 || _unlockedTillGroupIndex > _rewardGroupUnlockedCount) return false;
    std::int32_t before = 0;
    for (std::int32_t g = 0; g < _unlockedTillGroupIndex; ++g) {
        before += static_cast<std::int32_t>(rewardGroups[static_cast<std::size_t>(g)].rewardItems.size());
    }
    // With all unlocked groups done there is no current group; the 1 then leaves 0 as the only
    // tile index accepted.
    const std::int32_t inGroup = GroupRemains()
        ? static_cast<std::int32_t>(rewardGroups[static_cast<std::size_t>(_unlockedTillGroupIndex)].rewardItems.size())
        : 1;
    return _unlockedTillIndex >= 0 && _unlockedTillIndex < inGroup && _openedTillIndex == before + _unlockedTillIndex;
}

void DailyRewardManager::LoadRewardData() {
    ResetRewards();
    auto read = [](const char* key, std::int32_t& index) {
        // A missing key leaves the 0 from ResetRewards. With no keys at all the four zeros hold as
        // a board with nothing unlocked.
        if (Store().HasKey(key)) index = Store().GetInt(key, 0);
    };
    read(OpenedTillIndexKey, _openedTillIndex);
    read(UnlockedTillIndexKey, _unlockedTillIndex);
    read(UnlockedTillGroupIndexKey, _unlockedTillGroupIndex);
    read(RewardGroupUnlockedCountKey, _rewardGroupUnlockedCount);
    if (!StoredIndexesHold()) {
        // A broken run's indexes name no tile: the board starts over with fresh groups.
        engine::Log::Warning("The stored daily reward board names no tile of its groups; it is unlocked afresh");
        UnlockReward(GetRewardGroupLevel());
        return;
    }
    // Numbers the tiles across groups, as _openedTillIndex does: with 5 opened, tiles 0 to 4 show
    // as opened, tile 5 is selected and becomes the current one, and later ones stay unselected.
    std::int32_t t = 0;
    for (std::int32_t g = 0; g < _rewardGroupUnlockedCount; ++g) {
        const RewardGroup& group = rewardGroups[static_cast<std::size_t>(g)];
        for (const RewardItem& item : group.rewardItems) {
            if (item.button) {
                if (t < _openedTillIndex) {
                    item.button->Open();
                } else {
                    item.button->SetSelected(t == _openedTillIndex);
                }
            }
            // Outside the button check, so a tile without a button can still be the current one.
            if (t == _openedTillIndex) _currentRewardItem = &item;
            ++t;
        }
        if (group.rewardGroup) group.rewardGroup->SetActive(true);
    }
    FreeWatchButton();
}

void DailyRewardManager::SaveRewardData() const {
    Store().SetInt(OpenedTillIndexKey, _openedTillIndex);
    Store().SetInt(UnlockedTillIndexKey, _unlockedTillIndex);
    Store().SetInt(UnlockedTillGroupIndexKey, _unlockedTillGroupIndex);
    Store().SetInt(RewardGroupUnlockedCountKey, _rewardGroupUnlockedCount);
}

void DailyRewardManager::UnlockReward(std::int32_t level) {
    ResetRewards();
    // The level is capped at the groups present: level 4 with three groups unlocks three.
    _rewardGroupUnlockedCount = std::min(level, static_cast<std::int32_t>(rewardGroups.size()));
    for (std::int32_t g = 0; g < _rewardGroupUnlockedCount; ++g) {
        if (const auto& node = rewardGroups[static_cast<std::size_t>(g)].rewardGroup) node->SetActive(true);
    }
    if (GroupRemains() && !rewardGroups.front().rewardItems.empty()) {
        _currentRewardItem = &rewardGroups.front().rewardItems.front();
        if (_currentRewardItem->button) _currentRewardItem->button->SetSelected(true);
    }
    FreeWatchButton();
    // Stored at once, so a restart finds the new board and not the indexes of the last one.
    SaveRewardData();
    OnRewardAvailable.Invoke();
}

void DailyRewardManager::RewardTimerCompleted(int id) {
    if (id != _dailyRewardTimerId || disableTimer || !timeManager) return;
    // Tiles left unopened are not carried over, since UnlockReward resets first. If a show is
    // under way at this moment, its reward falls to the first tile of the new board.
    UnlockReward(GetRewardGroupLevel());
    StartPeriod();
    RaiseState();
}

void DailyRewardManager::UpdateTimeText(int id, std::uint64_t startTime, std::uint64_t waitTime) {
    if (id != _dailyRewardTimerId) return;
    waitTimeInSeconds = TimerUtils::GetTotalSeconds(startTime, waitTime, 0);
    if (timerText) timerText->SetText(TimerUtils::EvaluateTime(waitTimeInSeconds));
}

void DailyRewardManager::WatchRewardedAd() {
    if (!watchAdButton || !watchAdButton->Interactable() || watching_) return;
    // Off before the show begins, so a second click cannot start another.
    SetWatchButton(false);
    if (!GroupRemains()) return;
    const RewardGroup& group = rewardGroups[static_cast<std::size_t>(_unlockedTillGroupIndex)];
    if (_unlockedTillIndex >= static_cast<std::int32_t>(group.rewardItems.size())) {
        engine::Log::Error(NeverError);
        _unlockedTillIndex = 0;
        ++_unlockedTillGroupIndex;
        return;
    }
    _currentRewardItem = &group.rewardItems[static_cast<std::size_t>(_unlockedTillIndex)];
    // Stays false when there is no ad source or the show is turned down; the last line of the
    // method then frees the button again.
    watching_ = openMediationSo &&
                openMediationSo->ShowRewardedVideoAd(engine::Guard(*this, [this] { GiveReward(); }),
                                                     engine::Guard(*this, [this] { OnAdClosed(); }));
    Send(ANALYTICS_EVENTS::DAILY_REWARD_BUTTON_CLICKED);
    if (!watching_) FreeWatchButton();
}

void DailyRewardManager::Credit(std::int32_t money, std::int32_t coins) {
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, "VelloraMoney", static_cast<float>(money),
                                            "reward", "ad_reward");
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, "VelloraCoin", static_cast<float>(coins),
                                            "reward", "ad_reward");
    if (VLPlayerData* player = playerData.Get()) {
        player->PremiumCurrency(player->PremiumCurrency() + money);
        player->NormalCurrency(player->NormalCurrency() + coins);
        // Comes after both balances are set, so one save carries the money and the coins.
        PlayerCloudDataManager::Instance().SaveNow();
    } else {
        engine::Log::Error("The daily reward board has no player to credit");
    }
}

// Pays the current tile and moves the indexes on. It leaves watching_ and the button alone, which
// OnAdClosed sees to.
void DailyRewardManager::GiveReward() {
    Send(ANALYTICS_EVENTS::WATCHED_REWARDED_AD);
    if (!GroupRemains()) return;
    std::int32_t money = 0;
    std::int32_t coins = 0;
    if (const RewardItem* item = _currentRewardItem) {
        engine::RandomSource& random = engine::Random::Current();
        // NextInt leaves out its upper end, so 1 is added to bring the highest amount within
        // reach: a range of 5 to 10 passes 11 and can draw 10.
        money = random.NextInt(item->amounts.minRewardPremiumAmount, item->amounts.maxRewardPremiumAmount + 1);
        coins = random.NextInt(item->amounts.minRewardNormalAmount, item->amounts.maxRewardNormalAmount + 1);
        // A tile that draws no money pays no coins either.
        if (money > 0) Credit(money, coins);
        if (item->button) item->button->Open();
    }
    ++_openedTillIndex;
    ++_unlockedTillIndex;
    const auto tiles = static_cast<std::int32_t>(
        rewardGroups[static_cast<std::size_t>(_unlockedTillGroupIndex)].rewardItems.size());
    // With three tiles, opening the third takes the index to 3, which becomes tile 0 of the next
    // group. StoredIndexesHold accepts only this wrapped form, so the save has to come after it.
    if (_unlockedTillIndex >= tiles) {
        _unlockedTillIndex = 0;
        ++_unlockedTillGroupIndex;
    }
    SaveRewardData();
    _currentRewardItem = nullptr;
    if (GroupRemains()) {
        const RewardItem& next = rewardGroups[static_cast<std::size_t>(_unlockedTillGroupIndex)]
                                     .rewardItems[static_cast<std::size_t>(_unlockedTillIndex)];
        _currentRewardItem = &next;
        if (next.button) next.button->SetSelected(true);
    }
    // A draw of 0 money paid nothing, so no popup is shown, though the tile was still opened and
    // the board moved on.
    if (money > 0) {
        if (VLPremiumRewardManager* popup = VLPremiumRewardManager::Find()) popup->StartPremiumReward(money, coins);
    }
}

void DailyRewardManager::OnAdClosed() {
    Send(ANALYTICS_EVENTS::REWARDED_AD_CLOSED);
    // Cleared first, because FreeWatchButton keeps the button off while it is true.
    watching_ = false;
    if (GroupRemains()) {
        FreeWatchButton();
    } else {
        // Completion is announced here and not in GiveReward, so listeners hear of it once the ad
        // has closed.
        OnDailyRewardCompleted.Invoke();
        SetWatchButton(false);
    }
}

void DailyRewardManager::OnVideoAdAvailable() {
    isRewardAvailable = false;
    if (GroupRemains()) {
        const auto& group = rewardGroups[static_cast<std::size_t>(_unlockedTillGroupIndex)];
        isRewardAvailable = _unlockedTillIndex < static_cast<std::int32_t>(group.rewardItems.size());
    }
    (isRewardAvailable ? OnDailyRewardAvailable : OnDailyRewardCompleted).Invoke();
    // If an ad becomes ready during a show, the button stays off until that show closes or fails.
    SetWatchButton(isRewardAvailable && !watching_);
}

// Only the button changes; the indexes stay, and the next available ad can turn it on again.
void DailyRewardManager::OnVideoAdUnavailable() { SetWatchButton(false); }

}  // namespace vellora
