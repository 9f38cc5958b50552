/*
 * Ties the player's record to the services around it for as long as the component is enabled.
 * OnEnable makes every subscription: events from the social service change the record, and changes
 * of the record go out to the social profile, the backend statistics and analytics. The handlers
 * run when those events fire, and OnDisable empties the list and removes the skip-tutorial
 * listener. The record and the icon set are pointers that may be null, so handlers test them
 * before use.
 */
#include "account/bridge/GameDataSocialBridge.h"

#include "account/gate/VLSplashScreenManager.h"
#include "core/events/EventManager.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/services/NetworkConnectivityChecker.h"
#include "engine/Log.h"
#include "posting/records/UserPost.h"
#include "progression/daily/DailyRewardManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/bars/BottomPanelManager.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {

namespace {

void SendEvent(ANALYTICS_EVENTS event, std::optional<platform::AnalyticsParameters> parameters = std::nullopt) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) analytics->SendEvent(event, parameters);
}

// SetStats takes a map of strings, so callers turn numbers into text first.
void SetStat(const std::string& key, const std::string& value) { BeamableManager::Instance().SetStats({{key, value}}, true); }

}  // namespace

void GameDataSocialBridge::Awake() {
    // AvatarChanged is subscribed only in OnEnable and reports later changes, so the picture for
    // the number already in the record is set here.
    if (playerData && avatarIcons) Global::UserAvatar = avatarIcons->Icon(playerData->AvatarNumber());
}

void GameDataSocialBridge::OnEnable() {
    auto& social = GetSocialManager::Instance();
    subscriptions_.push_back(social.FollowingCountUpdated.Subscribe([this](int count) {
        // The record holds an unsigned count. Without the clamp, a reported -1 would be cast to
        // 4294967295 friends.
        if (playerData) playerData->FriendsCount(count < 0 ? 0u : static_cast<std::uint32_t>(count));
    }));
    subscriptions_.push_back(social.PostCreated.Subscribe([this](const platform::Activity& activity) {
        PostCreated(activity);
    }));
    subscriptions_.push_back(social.PostLiked.Subscribe([this] {
        if (playerData) playerData->TotalPostsLikedByUsers(playerData->TotalPostsLikedByUsers() + 1);
    }));
    subscriptions_.push_back(social.PostDisliked.Subscribe([this] {
        // The test for zero keeps a dislike that has no counted like behind it from taking the
        // total below zero.
        if (playerData && playerData->TotalPostsLikedByUsers() > 0) {
            playerData->TotalPostsLikedByUsers(playerData->TotalPostsLikedByUsers() - 1);
        }
    }));
    subscriptions_.push_back(NetworkConnectivityChecker::OnConnectionLost.Subscribe([] { ConnectionLost(); }));
    subscriptions_.push_back(DailyRewardManager::OnRewardAvailable.Subscribe(
        [] { BottomPanelManager::ShopNotificationCount(BottomPanelManager::ShopNotificationCount() + 1); }));
    // The record is tested once, at enabling. If playerData is assigned later, these five
    // subscriptions are missing until the component is enabled again.
    if (playerData) {
        subscriptions_.push_back(playerData->FollowerAmount.Subscribe(
            [](std::uint64_t count) { GetSocialManager::Instance().UpdateFollowersCount(count); }));
        subscriptions_.push_back(playerData->PostCountChanged.Subscribe([](std::int32_t count) {
            GetSocialManager::Instance().UpdatePublicProperty("posts_count", std::to_string(count));
        }));
        subscriptions_.push_back(playerData->PlayerLevelChanged.Subscribe([this](std::int32_t level) {
            LevelChanged(level);
        }));
        subscriptions_.push_back(playerData->AvatarChanged.Subscribe([this](std::int32_t id) { IconChanged(id); }));
        subscriptions_.push_back(
            playerData->UsernameChanged.Subscribe([](const std::string& name) { SetStat("Alias", name); }));
    }
    // Kept in a member because OnDisable must hand the same QAction to RemoveListener.
    skipTutorial_ = QAction([this] { SetTutorialVariablesToTrue(); });
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(EVENTS::ON_SKIP_TUTORIAL, *this, skipTutorial_);
}

void GameDataSocialBridge::OnDisable() {
    // OnEnable appends to this list, so without the clear a second enabling would add a second set
    // of handlers beside the first.
    subscriptions_.clear();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(EVENTS::ON_SKIP_TUTORIAL, skipTutorial_);
}

void GameDataSocialBridge::LevelChanged(std::int32_t level) {
    SendEvent(ANALYTICS_EVENTS::LEVEL_UP, platform::AnalyticsParameters{{"level", level}});
    GetSocialManager::Instance().UpdatePlayerLevel(level);
    SetStat("Level", std::to_string(level));
}

void GameDataSocialBridge::IconChanged(std::int32_t id) {
    // A missing icon set skips only the local picture; the new number is still published.
    if (avatarIcons) Global::UserAvatar = avatarIcons->Icon(id);
    SetStat("Avatar", std::to_string(id));
}

void GameDataSocialBridge::ConnectionLost() {
    InGameNotificationManager::Instance().ShowNotification(ConnectionLostText, QuitText, &VLSplashScreenManager::Quit,
                                                           InGameNotificationManager::StayUntilPressed, false);
}

void GameDataSocialBridge::PostCreated(const platform::Activity& activity) {
    if (!playerData) return;
    const auto post = UserPost::FromJsonText(activity.text);
    if (!post) {
        engine::Log::Warning("A published post that is not a post record stays out of the best shots: " +
                             post.Error());
        return;
    }
    // A negative fakeLikes counts as 0, as the cast to unsigned would otherwise make it a huge
    // number that takes gold.
    const auto likes = static_cast<std::uint32_t>(post->fakeLikes < 0 ? 0 : post->fakeLikes);
    PlayerCloudData::BestShotArray::value_type shots =
        playerData->BestShots().value_or(PlayerCloudData::BestShotArray::value_type{});
    // Three empty entries with 0 likes stand for gold, silver and bronze, so any post with at
    // least one like beats an empty place.
    if (shots.empty()) shots.assign(3, BestShotPost{std::string(), 0});
    BestShotPost entering{activity.id, likes};
    // Each entry that the new one displaces moves down and tries again from gold; one that beats none drops out.
    for (bool moved = true; moved;) {
        moved = false;
        for (auto& shot : shots) {
            // With 50, 30, 10 and a new post of 40, 40 takes the place of 30, then 30 takes the
            // place of 10, and 10 is dropped: 50, 40, 30. The comparison is strict, so a tie keeps
            // the older post and a post with 0 likes never enters. Each swap leaves a smaller
            // number in hand, which is why the loop ends.
            if (shot.likes < entering.likes) {
                std::swap(shot, entering);
                moved = true;
                break;
            }
        }
    }
    // Written through the setter, so the record is saved with this change.
    playerData->BestShots(std::move(shots));
}

void GameDataSocialBridge::SetTutorialVariablesToTrue() {
    SendEvent(ANALYTICS_EVENTS::SKIP_TUTORIAL);
    VLPlayerData::IsDressupTutorialComplete(true);
    VLPlayerData::IsMemeTutorialComplete(true);
    VLPlayerData::IsFoodTutorialComplete(true);
    VLPlayerData::IsTravelTutorialComplete(true);
    VLPlayerData::IsHomeTutorialComplete(true);
    VLPlayerData::IsUploadFlowTutorialComplete(true);
    VLPlayerData::IsFeedbackFlowTutorialComplete(true);
}

}  // namespace vellora
