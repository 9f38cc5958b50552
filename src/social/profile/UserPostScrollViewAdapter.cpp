/*
 * Loads a user's posts page by page into a grid. InitPosts empties the grid for a user,
 * RefreshPosts asks for the first page again and puts new posts in front, and a pull with a
 * negative sign brings the next page; all three go through FetchPosts, which may first wait for
 * the service, and then RequestPage. Within one load _fetchingPosts lets a single request run at a
 * time and _cursor marks the next page, while _load ties waits and answers to the InitPosts call
 * they belong to. SetList connects the list's rows and pulls to this.
 */
#include "social/profile/UserPostScrollViewAdapter.h"

#include <algorithm>

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "social/profile/UserPostItemsViewHolder.h"

namespace vellora {

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void UserPostScrollViewAdapter::InitPosts(bool initForCurrentUser, const std::string& id, const std::string& view) {
    if (userId.empty() && !initForCurrentUser && id.empty()) {
        engine::Log::Error("UserId can't be empty, please set an user id.");
        return;
    }
    // A given id wins over the current user, and with neither the id set earlier stays.
    if (initForCurrentUser) userId = GetSocialManager::Instance().User().id;
    if (!id.empty()) userId = id;
    if (!view.empty()) viewName = view;
    Data.clear();
    if (list_) list_->Clear();
    SetActive(loadingPanel, true);
    fetchedAllPosts = false;
    // A page still on its way belongs to the user before; the new user's first page goes out now.
    ++_load;
    _fetchingPosts = false;
    _waitingForService = false;
    NewQuery();
    FetchPosts(false);
}

void UserPostScrollViewAdapter::RefreshPosts(const std::string& id) {
    fetchedAllPosts = false;
    if (userId.empty()) userId = id;
    NewQuery();
    // This event announces the start, not an answer; listeners that react to empty answers have to
    // tell the two apart.
    onPostsLoaded.Invoke(true);
    FetchPosts(true);
}

void UserPostScrollViewAdapter::OnPullReleased(float sign) {
    if (sign < 0.0f) {
        FetchPosts(false);
    } else {
        // RefreshPosts uses its id only while userId is empty, so the empty one here keeps the
        // present user.
        RefreshPosts("");
    }
}

void UserPostScrollViewAdapter::SetList(platform::ScrollList& list) {
    list_ = &list;
    list.onRowCreated = [](engine::Node& row) {
        if (auto* holder = row.GetComponent<UserPostItemsViewHolder>()) holder->CollectViews();
    };
    list.onBindRow = engine::Guard(*this, [this](engine::Node& row, int index) {
        if (auto* holder = row.GetComponent<UserPostItemsViewHolder>()) UpdateCellViewsHolder(*holder, index);
    });
    pulls_ = list.Pull().onPullReleased.Subscribe(engine::Guard(*this, [this](float sign) { OnPullReleased(sign); }));
}

void UserPostScrollViewAdapter::UpdateCellViewsHolder(UserPostItemsViewHolder& holder, int index) const {
    if (index < 0 || index >= ItemCount()) return;
    holder.UpdateViews(viewName, Data[static_cast<std::size_t>(index)], 0.0f);
}

void UserPostScrollViewAdapter::NewQuery() { _cursor.clear(); }

void UserPostScrollViewAdapter::FetchPosts(bool replaceContent) {
    if (_fetchingPosts) return;
    // Claimed before the wait, so a pull or refresh during it starts no second request.
    _fetchingPosts = true;
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (service && !service->IsInitialized() && IsLive()) {
        _waitingForService = true;
        StartRoutine(WaitForService(replaceContent, _load));
        return;
    }
    RequestPage(replaceContent);
}

engine::Routine UserPostScrollViewAdapter::WaitForService(bool replaceContent, std::uint64_t load) {
    co_await engine::WaitForSeconds{ServiceWait};
    // InitPosts has already reset the flags and may have started a wait of its own, which this
    // older one must not touch.
    if (load != _load) co_return;
    _waitingForService = false;
    RequestPage(replaceContent);
}

void UserPostScrollViewAdapter::OnDisable() {
    // A wait cut short by the grid going away would otherwise hold the grid as fetching for ever.
    if (_waitingForService) {
        _waitingForService = false;
        _fetchingPosts = false;
    }
}

void UserPostScrollViewAdapter::RequestPage(bool replaceContent) {
    // No request is needed, but OnDataRetrieved still has to hide the loading panel and the pull
    // indicator; onPostsLoaded is not raised.
    if (fetchedAllPosts) {
        _fetchingPosts = false;
        OnDataRetrieved({}, replaceContent);
        return;
    }
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) {
        _fetchingPosts = false;
        engine::Log::Error("Failed to get user posts, error: no social service");
        return;
    }
    const std::uint64_t load = _load;
    service->GetActivities(
        platform::ActivitiesQuery::UserFeed(userId), platform::PageRequest{PageLimit, _cursor},
        engine::Guard(*this,
                      [this, load, replaceContent](const platform::Page<platform::Activity>& page) {
                          if (load != _load) return;
                          if (page.lastPage) {
                              fetchedAllPosts = true;
                          } else {
                              _cursor = page.nextCursor;
                          }
                          // The order matters to listeners of onPostsLoaded: the request is
                          // released first so they may call RefreshPosts at once, and the cells
                          // are in before the event so they can count Data.
                          _fetchingPosts = false;
                          OnDataRetrieved(page.entries, replaceContent);
                          onPostsLoaded.Invoke(!page.entries.empty());
                      }),
        engine::Guard(*this, [this, load](const std::string& message) {
            if (load != _load) return;
            _fetchingPosts = false;
            engine::Log::Error("Failed to get user posts, error: " + message);
        }));
}

void UserPostScrollViewAdapter::OnDataRetrieved(const std::vector<platform::Activity>& newItems,
                                                bool replaceContent) {
    if (!newItems.empty()) InsertData(newItems, replaceContent);
    DataRefreshed();
}

void UserPostScrollViewAdapter::InsertData(const std::vector<platform::Activity>& data, bool refresh) {
    std::vector<PostThumbnailData> cells;
    for (const platform::Activity& activity : data) {
        const auto known = [&](const PostThumbnailData& cell) { return cell.PostId == activity.id; };
        // Paging starts over after a refresh, so posts already in the grid come again. With A and
        // B shown, a refresh bringing C, A, B inserts only C in front; a next page of B, D appends
        // only D.
        alreadyCached = std::any_of(Data.begin(), Data.end(), known) || std::any_of(cells.begin(), cells.end(), known);
        if (alreadyCached) continue;
        auto parsed = UserPost::FromJsonText(activity.text);
        if (!parsed) {
            // One unreadable record costs only its own cell.
            engine::Log::Error("Post " + activity.id + " is left out of the grid: " + parsed.Error());
            continue;
        }
        userPost = *parsed;
        cells.push_back({activity.id, userPost});
    }
    if (cells.empty()) return;
    const int count = static_cast<int>(cells.size());
    // Data changes before the list hears of it, since a row bound during the call reads its post
    // from Data.
    Data.insert(refresh ? Data.begin() : Data.end(), std::make_move_iterator(cells.begin()),
                std::make_move_iterator(cells.end()));
    if (!list_) return;
    if (refresh) {
        list_->InsertAtStart(count);
    } else {
        list_->Append(count);
    }
}

void UserPostScrollViewAdapter::DataRefreshed() {
    SetActive(loadingPanel, false);
    if (list_) list_->Pull().HideIndicator();
}

}  // namespace vellora
