/*
 * Feeds a recycling list from a paged service. A list update leads to Prefetch, which starts a
 * fetch routine when few rows remain below the view; the routine requests a page, and its answer
 * extends Data and the list by the same count, since Bind finds a row's entry by its index.
 * _fetchingNotifications holds back a second request while one runs, generation_ tells answers
 * that a refresh has made stale, and backOff_ spaces out the retries that scrolling sets off.
 */
#include "social/notifications/NotificationScrollViewAdapter.h"

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/socialservice/SocialService.h"
#include "social/notifications/NotificationItemViewsHolder.h"

namespace vellora {

void NotificationScrollViewAdapter::Awake() {
    if (!list) return;
    list->onRowCreated = [](engine::Node& row) {
        if (auto* holder = row.GetComponent<NotificationItemViewsHolder>()) {
            holder->_notificationItemManager = row.GetComponentInChildren<NotificationItemManager>(true);
        }
    };
    list->onBindRow = engine::Guard(*this, [this](engine::Node& row, int index) { Bind(row, index); });
}

void NotificationScrollViewAdapter::OnEnable() {
    if (!list) return;
    updated_ = list->onUpdated.Subscribe([this] { Prefetch(); });
    pulled_ = list->Pull().onPullReleased.Subscribe([this](float sign) { OnPullReleased(sign); });
}

void NotificationScrollViewAdapter::OnDisable() {
    updated_ = {};
    pulled_ = {};
    // A routine of this list stops with it; a later enable starts afresh.
    _fetchingNotifications = false;
}

void NotificationScrollViewAdapter::Bind(engine::Node& row, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Data.size()) return;
    if (auto* holder = row.GetComponent<NotificationItemViewsHolder>()) {
        holder->UpdateViews(Data[static_cast<std::size_t>(index)]);
    }
}

// The old rows stay in Data until the new first page arrives and replaces them. A stale answer
// returns without clearing _fetchingNotifications, so the flag is reset here; left set, it would
// make RetrieveNotificationsAndUpdate return at once. Unlike Prefetch, this path does not ask the
// back-off whether it may start.
void NotificationScrollViewAdapter::RefreshNotifications() {
    ++generation_;
    _pagingQuery = platform::PageRequest{};
    _fetchedAllNotifications = false;
    _fetchingNotifications = false;
    replaceOnRetry_ = false;
    backOff_.Succeeded();
    RetrieveNotificationsAndUpdate(true);
}

void NotificationScrollViewAdapter::OnPullReleased(float sign) {
    if (sign < 0.0f) {
        DataRefreshed();
    } else {
        RefreshNotifications();
    }
}

std::vector<std::string> NotificationScrollViewAdapter::GetNotificationIds() const {
    std::vector<std::string> ids;
    ids.reserve(Data.size());
    for (const auto& notification : Data) ids.push_back(notification.id);
    return ids;
}

void NotificationScrollViewAdapter::DataRefreshed() {
    if (list) list->Pull().HideIndicator();
}

void NotificationScrollViewAdapter::RetrieveNotificationsAndUpdate(bool replaceContent) {
    if (_fetchingNotifications) return;
    if (noNotificationsPanel) noNotificationsPanel->SetActive(false);
    _startedFetchingNotifications = true;
    StartRoutine(FetchNotifications(replaceContent, generation_));
}

engine::Routine NotificationScrollViewAdapter::FetchNotifications(bool replaceContent, std::uint64_t generation) {
    _fetchingNotifications = true;
    // Waits at most once, for one second, then goes on even if the service is still not ready;
    // RequestPage treats a missing service as a failed page.
    if (!GetSocialManager::Instance().ServiceReady()) co_await engine::WaitForSeconds{ServiceWait};
    // A refresh during the wait has reset the fetching flag for its own routine, so this one
    // leaves without touching it.
    if (generation != generation_) co_return;
    if (_fetchedAllNotifications) {
        _fetchingNotifications = false;
        DataRefreshed();
        co_return;
    }
    RequestPage(replaceContent, generation);
}

void NotificationScrollViewAdapter::RequestPage(bool replaceContent, std::uint64_t generation) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) return PageFailed("no social service");
    service->GetNotifications(
        _query, _pagingQuery,
        engine::Guard(*this,
                      [this, replaceContent, generation](const platform::Page<platform::SocialNotification>& page) {
                          if (generation != generation_) return;  // a page of the list before a refresh
                          backOff_.Succeeded();
                          replaceOnRetry_ = false;
                          // Raised before Data changes, so a subscriber that calls
                          // GetNotificationIds here gets the list without this page.
                          OnNotificationsFetched.Invoke(!page.entries.empty());
                          if (page.entries.empty() && noNotificationsPanel) noNotificationsPanel->SetActive(true);
                          if (page.lastPage) {
                              _fetchedAllNotifications = true;
                          } else {
                              // Moves on only after a good answer, so a failed page is asked again
                              // with the same cursor.
                              _pagingQuery.cursor = page.nextCursor;
                          }
                          _fetchingNotifications = false;
                          // Data and the list are emptied and grown together so that row n stays
                          // Data[n]. Data grows before Append because Bind skips an index past its
                          // end, which would leave a new row unfilled.
                          if (replaceContent) {
                              Data.clear();
                              if (list) list->Clear();
                          }
                          Data.insert(Data.end(), page.entries.begin(), page.entries.end());
                          if (list && !page.entries.empty()) list->Append(static_cast<int>(page.entries.size()));
                          DataRefreshed();
                      }),
        engine::Guard(*this, [this, replaceContent, generation](const std::string& message) {
            if (generation != generation_) return;
            // Without this the retry would add the first page below the old rows instead of
            // replacing them.
            replaceOnRetry_ = replaceContent;
            PageFailed(message);
        }));
}

void NotificationScrollViewAdapter::PageFailed(const std::string& message) {
    _fetchingNotifications = false;
    backOff_.Failed(engine::Time::RealTime());
    engine::Log::Warning("Failed to fetch notifications, " + message);
    DataRefreshed();
}

void NotificationScrollViewAdapter::Prefetch() {
    if (!GetSocialManager::Instance().ServiceReady() || _fetchingNotifications || _fetchedAllNotifications || !list) return;
    // After a failure the list asks again only once the back-off has passed.
    if (!backOff_.Ready(engine::Time::RealTime())) return;
    _lastVisibleItemIndex = list->LastVisibleIndex();
    // With 20 entries and row 14 last in view, 20 - 1 - 14 = 5 rows remain, which is not below the
    // default threshold of 5; at row 15 only 4 remain and the next page is requested.
    _noOfItemsBelowLastVisible = static_cast<int>(Data.size()) - 1 - _lastVisibleItemIndex;
    if (_noOfItemsBelowLastVisible < prefetchThreshold) RetrieveNotificationsAndUpdate(replaceOnRetry_);
}

}  // namespace vellora
