#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/scrolllist/ScrollList.h"
#include "platform/socialservice/SocialTypes.h"
#include "posting/records/UserPost.h"
#include "social/profile/PostThumbnailData.h"

namespace engine {
class Node;
}

namespace vellora {

class UserPostItemsViewHolder;

// The post grid of one social user: the user's own timeline posts, newest first, in pages of 15. The first
// page comes when a user is loaded; later pages only from a pull at the bottom of the grid, and a pull at the
// top puts posts that are new since at the start. Cells never go away while the user stays: a refresh keeps
// them and adds no post twice.
//
// Loading another user starts afresh: answers still on their way for the user before are dropped, so they
// never reach the grid now shown.
class UserPostScrollViewAdapter : public engine::Component {
public:
    using PostThumbnailData = vellora::PostThumbnailData;
    static constexpr int PageLimit = 15;
    static constexpr float ServiceWait = 1.5f;

    // After each page answer: true when the page held a post. Also raised with true when a refresh starts.
    engine::Event<bool> onPostsLoaded;
    // The social user whose posts the grid shows.
    std::string userId;
    // The cells, in display order.
    std::vector<PostThumbnailData> Data;
    // The last page has been received.
    bool fetchedAllPosts = false;
    // The panel the grid sits in, handed to every thumbnail.
    std::string viewName;
    // Shown over the grid while its first page loads.
    engine::Ref<engine::Node> loadingPanel;
    bool alreadyCached = false;
    UserPost userPost;

    // Empties the grid and loads the first page of a user's posts: the current social user's with
    // `initForCurrentUser`, `id`'s when it is not empty; `view` (when not empty) becomes the panel name.
    void InitPosts(bool initForCurrentUser, const std::string& id, const std::string& view);
    // Loads from the first page again, keeping the cells; `id` is taken only when the grid has no user.
    void RefreshPosts(const std::string& id);
    // The pull-to-refresh release: a negative sign (at the bottom) fetches the next page, else a refresh.
    void OnPullReleased(float sign);

    int ItemCount() const { return static_cast<int>(Data.size()); }
    // Binds cell `index` to its post (its picture drawn at once).
    void UpdateCellViewsHolder(UserPostItemsViewHolder& holder, int index) const;
    // Shows the cells in `list` (its rows carry a UserPostItemsViewHolder) and listens to its pulls.
    void SetList(platform::ScrollList& list);
    platform::ScrollList* List() const { return list_.Get(); }

protected:
    void OnDisable() override;

private:
    void FetchPosts(bool replaceContent);
    engine::Routine WaitForService(bool replaceContent, std::uint64_t load);
    void RequestPage(bool replaceContent);
    void OnDataRetrieved(const std::vector<platform::Activity>& newItems, bool replaceContent);
    void InsertData(const std::vector<platform::Activity>& data, bool refresh);
    void DataRefreshed();
    void NewQuery();

    std::string _cursor;  // the paging query's cursor; the query itself is the user feed of `userId`
    bool _fetchingPosts = false;
    bool _waitingForService = false;
    // Which user load the grid is on; an answer of an earlier one is dropped.
    std::uint64_t _load = 0;
    engine::Ref<platform::ScrollList> list_;
    engine::Subscription pulls_;
};

}  // namespace vellora
