/*
 * Decides on each enable after the first whether the feed must be loaded, and swaps the posts and
 * the empty panel as pages arrive. OnEnable compares the friend count with the one kept from the
 * last load and hands the result to LoadPosts through _refresh. The list reports back through
 * OnFeedPostsLoaded, which is subscribed only while the panel is enabled.
 */
#include "social/feed/FeedLoader.h"

#include "core/save/PlayerCloudDataManager.h"
#include "core/services/GetSocialManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

std::uint32_t FeedLoader::FriendsCount() const { return playerData ? playerData->FriendsCount() : 0; }

void FeedLoader::OnEnable() {
    // Whatever brings a page (the list asks for its first page by itself), the panel shows posts or the empty feed.
    if (feedAdapter) {
        loaded_ = feedAdapter->OnFeedPostsLoaded.Subscribe([this](bool found) { OnFeedPostsLoaded(found); });
    }
    // The first enable loads nothing of its own: the list fetches its first page as soon as the service is there.
    if (_firstLoad) {
        _firstLoad = false;
        return;
    }
    // With no count kept yet, the current one is compared with itself and nothing is refreshed.
    // With 4 kept and 5 now, _refresh becomes true.
    const std::uint32_t cached = _cachedFriendsCount.value_or(FriendsCount());
    _cachedFriendsCount = cached;
    _refresh = cached != FriendsCount();
    StartLoadingFeed();
    CheckForTutorial();
}

void FeedLoader::OnDisable() { loaded_ = {}; }

void FeedLoader::StartLoadingFeed() {
    if (_isLoadingFeed && _cachedFriendsCount == FriendsCount()) return;
    LoadPosts();
}

void FeedLoader::LoadPosts() {
    // Returning before the flag and the count are updated lets a later enable try again once the
    // player is logged in.
    if (!GetSocialManager::Instance().IsUserLoggedIn()) return;
    if (_refresh && _isLoadingFeed) {
        RefreshFeed();
    } else if (feedAdapter) {
        feedAdapter->RetrieveDataAndUpdate(false, true);
    }
    _isLoadingFeed = true;
    _cachedFriendsCount = FriendsCount();
}

void FeedLoader::RefreshFeed() {
    // The posts panel is put back before the list refreshes; if the answer holds no posts,
    // OnFeedPostsLoaded switches to the empty panel again.
    if (noPostsFoundPanel) noPostsFoundPanel->SetActive(false);
    if (postsContainerPanel) postsContainerPanel->SetActive(true);
    if (feedAdapter) feedAdapter->RefreshFeed();
}

void FeedLoader::OnFeedPostsLoaded(bool postsFound) {
    if (noPostsFoundPanel) noPostsFoundPanel->SetActive(!postsFound);
    if (postsContainerPanel) postsContainerPanel->SetActive(postsFound);
}

void FeedLoader::SearchForFriends() {
    if (navigationSystem) navigationSystem->ShowPanel(VLNavigationSystem::PanelType::SearchFriendPanel);
}

void FeedLoader::CheckForTutorial() {
    PlayerCloudDataManager& record = PlayerCloudDataManager::Instance();
    // The saved flag ends the check here on later enables.
    if (record.IsFeedTutorialComplete()) return;
    if (TutorialController* tutorials = TutorialController::Instance(); tutorials && feedWelcomeTutorial) {
        tutorials->BeginTutorial(feedWelcomeTutorial);
    }
    QAnalyticsController* analytics = QAnalyticsController::Instance();
    if (analytics) analytics->SendEvent(ANALYTICS_EVENTS::Feed_TUTORIAL_BEGIN);
    record.IsFeedTutorialComplete(true);
    if (analytics) analytics->SendEvent(ANALYTICS_EVENTS::Feed_TUTORIAL_COMPLETE);
}

}  // namespace vellora
