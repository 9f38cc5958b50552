/*
 * Feeds the user list from the social service, either with suggested friends or with the pages of
 * a name search; an empty search string means suggestions. Explicit fetches, scrolling near the
 * end and retries after a failure all go through StartFetchingUsers, whose routine waits for the
 * service if needed and sends the request that fits. Each request takes a number from `rows`, and
 * only the answer to the newest number is used. Answers fill the rows and report whether users
 * were found; failures schedule a retry.
 */
#include "social/search/SearchFriendsScrollViewAdapter.h"

#include <optional>

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/socialservice/SocialService.h"

namespace vellora {

void SearchFriendsScrollViewAdapter::Awake() {
    if (!rows.list) return;
    rows.list->onBindRow = engine::Guard(*this, [this](engine::Node& row, int index) {
        // Suggested users are taken not to be friends yet, so their rows show the add button
        // without a request each. For search results nothing is assumed and each row asks the
        // service.
        rows.Bind(row, index, _searchString.empty() ? std::optional<bool>(false) : std::nullopt);
    });
}

void SearchFriendsScrollViewAdapter::OnEnable() {
    if (!rows.list) return;
    rows.list->SetScrollOffset(0.0f);
    updated_ = rows.list->onUpdated.Subscribe([this] { Prefetch(); });
}

void SearchFriendsScrollViewAdapter::OnDisable() { updated_ = {}; }

void SearchFriendsScrollViewAdapter::FetchSuggestedUsers() {
    backOff_.Succeeded();
    _searchString.clear();
    _fetchedAllSuggestedUsers = false;
    StartFetchingUsers(true, true);
}

void SearchFriendsScrollViewAdapter::FetchSearchedUsers(const std::string& searchString) {
    backOff_.Succeeded();
    // An empty argument keeps the previous search string.
    if (!searchString.empty()) _searchString = searchString;
    _fetchedAllUsers = false;
    // The empty cursor asks for the first page, and also marks that no page of this search has
    // arrived yet.
    _userPagingQuery = platform::PageRequest{PageLimit, {}};
    StartFetchingUsers(true, true);
}

// A prefetch gives way to a running fetch, while a priority fetch stops it. Stopping the routine
// does not recall a request already sent; its answer is dropped once the new request takes its
// number.
void SearchFriendsScrollViewAdapter::StartFetchingUsers(bool replaceContent, bool isPriority) {
    if (_fetchingUsers && !isPriority) return;
    if (_searchFriendsRoutine) StopRoutine(_searchFriendsRoutine);
    // The stopped routine can no longer clear this itself.
    _fetchingUsers = false;
    _searchFriendsRoutine = StartRoutine(FetchUsers(replaceContent));
}

engine::Routine SearchFriendsScrollViewAdapter::FetchUsers(bool replaceContent) {
    _fetchingUsers = true;
    // Waits once, not until the service is ready; if there is still no service, the request goes
    // down the failure path.
    if (!GetSocialManager::Instance().ServiceReady()) co_await engine::WaitForSeconds{ServiceWait};
    if (_searchString.empty() && !_fetchedAllSuggestedUsers) {
        RequestSuggestions(replaceContent);
    } else if (!_searchString.empty() && !_fetchedAllUsers) {
        RequestPage(replaceContent);
    } else {
        // Nothing is left to fetch; a flag left set would block every later prefetch.
        _fetchingUsers = false;
    }
}

void SearchFriendsScrollViewAdapter::RequestSuggestions(bool replaceContent) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) return Failed("Failed to get suggested friends, error: no social service");
    const std::uint64_t request = rows.NewRequest();
    service->GetSuggestedFriends(
        {}, engine::Guard(*this, [this, request, replaceContent](const platform::Page<platform::SocialUser>& page) {
            if (!rows.IsCurrent(request)) return;
            engine::Log::Debug("Fetched " + std::to_string(page.entries.size()) + " Suggested Users");
            _fetchedAllSuggestedUsers = true;
            Answered(page, replaceContent);
        }),
        engine::Guard(*this, [this, request](const std::string& message) {
            if (rows.IsCurrent(request)) Failed("Failed to get suggested friends, error: " + message);
        }));
}

void SearchFriendsScrollViewAdapter::RequestPage(bool replaceContent) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) return Failed("Error while searching for user: no social service");
    const std::uint64_t request = rows.NewRequest();
    service->FindUsers(
        _searchString, _userPagingQuery,
        engine::Guard(*this, [this, request, replaceContent](const platform::Page<platform::SocialUser>& page) {
            if (!rows.IsCurrent(request)) return;
            engine::Log::Debug("Fetched " + std::to_string(page.entries.size()) + " Matching Users for " +
                               _searchString);
            if (page.lastPage) {
                _fetchedAllUsers = true;
            } else {
                // Moves on only after a page has arrived, so a retry after a failure asks for the
                // same page again.
                _userPagingQuery.cursor = page.nextCursor;
            }
            Answered(page, replaceContent);
        }),
        engine::Guard(*this, [this, request](const std::string& message) {
            if (rows.IsCurrent(request)) Failed("Error while searching for user: " + message);
        }));
}

void SearchFriendsScrollViewAdapter::Answered(const platform::Page<platform::SocialUser>& page, bool replaceContent) {
    _fetchingUsers = false;
    backOff_.Succeeded();
    OnDataRetrieved(page.entries, replaceContent);
    OnSearchComplete.Invoke(!page.entries.empty());
}

void SearchFriendsScrollViewAdapter::Failed(const std::string& warning) {
    _fetchingUsers = false;
    backOff_.Failed(engine::Time::RealTime());
    engine::Log::Debug(warning);
    OnSearchComplete.Invoke(false);
    // The empty-result panel now covers the list, whose per-frame prefetch stops with it.
    StartRoutine(RetryLater(rows.NewRequest()));
}

// The retry is dropped if any request has taken a number since the failure. The flag is checked as
// well, because a newer fetch may still be waiting for the service and have no number yet.
engine::Routine SearchFriendsScrollViewAdapter::RetryLater(std::uint64_t request) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(backOff_.Wait())};
    if (rows.IsCurrent(request) && !_fetchingUsers) {
        // If the first page of a search failed, the cursor is empty and the retry replaces the
        // rows; if the third failed, the cursor is set and its users are appended.
        StartFetchingUsers(_searchString.empty() || _userPagingQuery.cursor.empty(), true);
    }
}

void SearchFriendsScrollViewAdapter::OnDataRetrieved(const std::vector<platform::SocialUser>& newItems,
                                                     bool replaceContent) {
    // An empty page leaves the rows alone. Old rows are cleared only when new ones are ready to
    // take their place.
    if (newItems.empty()) return;
    if (replaceContent && !rows.Data.empty()) rows.Clear();
    rows.InsertData(newItems);
}

void SearchFriendsScrollViewAdapter::Prefetch() {
    if (!GetSocialManager::Instance().ServiceReady() || _fetchingUsers || _fetchedAllUsers || !rows.list) return;
    // Without this check a failing service would be asked again at every list update.
    if (!backOff_.Ready(engine::Time::RealTime())) return;
    // Until the first page of a search has come, a page asked for again still replaces the rows.
    if (rows.RowsBelowLastVisible() < PrefetchThreshold) {
        StartFetchingUsers(_searchString.empty() || _userPagingQuery.cursor.empty(), false);
    }
}

}  // namespace vellora
