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
#include "social/feed/FeedPostStruct.h"
#include "social/post/RetryBackOff.h"

namespace vellora {

// The feed's posts in a recycling list: the player's timeline, ten posts a page, the next page asked for as the
// player nears the end, a pull at the top starting again from the first page. A post another player's client
// wrote badly is left out of its page (logged once); the rest of the page shows.
class FeedScrollViewAdapter : public engine::Component {
public:
    static constexpr int PageLimit = 10;
    static constexpr float ServiceWait = 1.0f;

    engine::Ref<platform::ScrollList> list;
    // The profile icons by number, as art files.
    std::vector<std::string> avatarSprite;
    // Raised after each page: true when it held a post; false after a failed request.
    engine::Event<bool> OnFeedPostsLoaded;
    std::vector<FeedPostStruct> Data;
    int prefetchThreshold = 3;
    bool startedLoadingFeed = false;

    void RetrieveDataAndUpdate(bool replaceContent, bool firstLoadingCall);
    void RefreshFeed();
    // A pull's release: at the top (sign not negative) the feed starts again; at the bottom only the indicator
    // goes.
    void OnPullReleased(float sign);
    void DataRefreshed();

    bool FetchingPosts() const { return _fetchingPosts; }
    bool ReachedLastPage() const { return _reachedLastPage; }
    const RetryBackOff& BackOff() const { return backOff_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FetchFeedPosts(bool replaceContent);
    void RequestPage(bool replaceContent);
    void PageFailed(const std::string& message, bool replaceContent);
    // After a failure: the same page again once the back-off has passed (unless the feed started again).
    engine::Routine RetryLater(bool replaceContent, std::uint64_t query);
    // Reads each post's reactions, then adds the page's rows in page order.
    void CountReactions(std::vector<platform::Activity> entries, bool replaceContent, std::uint64_t query);
    void OnDataRetrieved(const std::vector<platform::Activity>& items, const std::vector<int>& reactions,
                         bool replaceContent);
    void InsertData(const std::vector<platform::Activity>& items, const std::vector<int>& reactions);
    void Prefetch();
    void Bind(engine::Node& row, int index);

    bool _fetchingPosts = false;
    bool _reachedLastPage = false;
    int _lastVisibleItemIndex = -1;
    int _numberOfItemsBelowLastVisible = 0;
    platform::PageRequest pagingQuery{PageLimit, {}};
    // Each refresh starts a new query; pages of an earlier one are dropped.
    std::uint64_t query_ = 0;
    RetryBackOff backOff_;
    engine::Subscription updated_;
    engine::Subscription pulled_;
};

}  // namespace vellora
