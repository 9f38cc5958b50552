/*
 * Loads the friends list page by page into a recycling list of rows. LoadFriends starts over from
 * the first page, while Prefetch, run on list updates as long as the component is enabled, asks
 * for the next page when few rows are left below. Both go through StartFetchingFriends,
 * FetchFriends and RequestPage; the answer keeps the cursor for the page after it and hands its
 * entries to the rows.
 */
#include "social/friends/FriendsListScrollViewAdapter.h"

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/socialservice/SocialService.h"

namespace vellora {

void FriendsListScrollViewAdapter::Awake() {
    if (!rows.list) return;
    rows.list->onBindRow =
        engine::Guard(*this, [this](engine::Node& row, int index) { rows.Bind(row, index, true); });
}

void FriendsListScrollViewAdapter::OnEnable() {
    if (rows.list) updated_ = rows.list->onUpdated.Subscribe([this] { Prefetch(); });
}

void FriendsListScrollViewAdapter::OnDisable() { updated_ = {}; }

void FriendsListScrollViewAdapter::LoadFriends() {
    _fetchedAllFriends = false;
    _pagingQuery = {};
    backOff_.Succeeded();
    StartFetchingFriends(true);
}

// Stops a routine still waiting for the service, so that two never run side by side. The flag is
// cleared here because a stopped routine cannot reach the lines that clear it.
void FriendsListScrollViewAdapter::StartFetchingFriends(bool replaceContent) {
    if (_fetchFriendsRoutine) StopRoutine(_fetchFriendsRoutine);
    _fetchingFriends = false;
    _fetchFriendsRoutine = StartRoutine(FetchFriends(replaceContent));
}

engine::Routine FriendsListScrollViewAdapter::FetchFriends(bool replaceContent) {
    _fetchingFriends = true;
    // Waits once, for one second, and does not check again: if there is still no service,
    // RequestPage takes the failure path.
    if (!GetSocialManager::Instance().ServiceReady()) co_await engine::WaitForSeconds{ServiceWait};
    if (_fetchedAllFriends) {
        _fetchingFriends = false;
        co_return;
    }
    RequestPage(replaceContent);
}

void FriendsListScrollViewAdapter::RequestPage(bool replaceContent) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    const std::uint64_t request = rows.NewRequest();
    auto failed = engine::Guard(*this, [this, request](const std::string& message) {
        // A failure of an overtaken request must not clear the flag of the newer one. The cursor
        // is left as it was, so the next try asks for the same page.
        if (!rows.IsCurrent(request)) return;
        _fetchingFriends = false;
        backOff_.Failed(engine::Time::RealTime());
        engine::Log::Warning("Error fetching friends: " + message);
    });
    if (!service) return failed("no social service");
    service->GetFriends(
        _pagingQuery,
        engine::Guard(*this, [this, request, replaceContent](const platform::Page<platform::SocialUser>& page) {
            if (!rows.IsCurrent(request)) return;  // a page of a reload before the last
            if (page.lastPage) {
                _fetchedAllFriends = true;
            } else {
                _pagingQuery.cursor = page.nextCursor;
            }
            _fetchingFriends = false;
            backOff_.Succeeded();
            OnDataRetrieved(page.entries, replaceContent);
        }),
        failed);
}

void FriendsListScrollViewAdapter::OnDataRetrieved(const std::vector<platform::SocialUser>& newItems,
                                                   bool replaceContent) {
    // A reload replaces the rows even when it finds no friend, so a friend removed last is gone.
    if (replaceContent) rows.Clear();
    rows.InsertData(newItems);
}

// With a threshold of 3, two rows below the last visible one start a fetch and three do not.
void FriendsListScrollViewAdapter::Prefetch() {
    if (!GetSocialManager::Instance().ServiceReady() || _fetchingFriends || _fetchedAllFriends || !rows.list) return;
    if (!backOff_.Ready(engine::Time::RealTime())) return;
    // Until the first page of a reload has come, a page asked for again still replaces the rows.
    if (rows.RowsBelowLastVisible() < PrefetchThreshold) StartFetchingFriends(_pagingQuery.cursor.empty());
}

}  // namespace vellora
