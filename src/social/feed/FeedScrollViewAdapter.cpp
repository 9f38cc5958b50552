/*
 * Pages the timeline into Data and keeps the scroll list's rows in step with it. A first load, a
 * refresh or a prefetch starts FetchFeedPosts, which goes through RequestPage and CountReactions
 * to OnDataRetrieved and InsertData; Bind later draws a row from Data. _fetchingPosts is up from
 * the start of a fetch until its page is ready to add or has failed, and holds Prefetch back.
 * Answers carry the query_ they were asked under and are dropped when a refresh has raised it
 * since.
 */
#include "social/feed/FeedScrollViewAdapter.h"

#include <memory>
#include <utility>

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/socialservice/SocialService.h"
#include "social/feed/FeedItemViewsHolder.h"
#include "social/feed/FeedPostReader.h"

namespace vellora {

void FeedScrollViewAdapter::Awake() {
    if (!list) return;
    list->onRowCreated = [](engine::Node& row) {
        if (auto* holder = row.GetComponent<FeedItemViewsHolder>()) holder->postManager = row.GetComponentInChildren<PostCardManager>(true);
    };
    list->onBindRow = engine::Guard(*this, [this](engine::Node& row, int index) { Bind(row, index); });
}

void FeedScrollViewAdapter::OnEnable() {
    if (!list) return;
    updated_ = list->onUpdated.Subscribe([this] { Prefetch(); });
    pulled_ = list->Pull().onPullReleased.Subscribe([this](float sign) { OnPullReleased(sign); });
}

void FeedScrollViewAdapter::OnDisable() {
    updated_ = {};
    pulled_ = {};
}

void FeedScrollViewAdapter::Bind(engine::Node& row, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Data.size()) return;
    auto* holder = row.GetComponent<FeedItemViewsHolder>();
    if (holder && holder->postManager) holder->postManager->CreatePost(Data[static_cast<std::size_t>(index)]);
}

void FeedScrollViewAdapter::RetrieveDataAndUpdate(bool replaceContent, bool firstLoadingCall) {
    // Once loading has started in whatever way, a first loading call does nothing; other calls go
    // on to fetch.
    if (firstLoadingCall && startedLoadingFeed) return;
    startedLoadingFeed = true;
    StartRoutine(FetchFeedPosts(replaceContent));
}

void FeedScrollViewAdapter::RefreshFeed() {
    // Raising the query first makes page answers, reaction counts and retries of the earlier one
    // stale. The refresh itself waits for no back-off, since only Prefetch asks whether it has
    // passed.
    ++query_;
    pagingQuery = platform::PageRequest{PageLimit, {}};
    startedLoadingFeed = true;
    _reachedLastPage = false;
    backOff_.Succeeded();
    StartRoutine(FetchFeedPosts(true));
}

void FeedScrollViewAdapter::OnPullReleased(float sign) {
    if (sign < 0.0f) {
        DataRefreshed();
    } else {
        RefreshFeed();
    }
}

void FeedScrollViewAdapter::DataRefreshed() {
    if (list) list->Pull().HideIndicator();
}

engine::Routine FeedScrollViewAdapter::FetchFeedPosts(bool replaceContent) {
    _fetchingPosts = true;
    // This wait happens once. If there is still no service after it, RequestPage reports a failed
    // page, which leads to a retry.
    if (!GetSocialManager::Instance().ServiceReady()) co_await engine::WaitForSeconds{ServiceWait};
    if (_reachedLastPage) {
        _fetchingPosts = false;
        DataRefreshed();
        co_return;
    }
    RequestPage(replaceContent);
}

void FeedScrollViewAdapter::RequestPage(bool replaceContent) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) return PageFailed("no social service", replaceContent);
    // Copied into the callbacks, so that an answer can tell whether a refresh came after its
    // request.
    const std::uint64_t query = query_;
    service->GetActivities(
        platform::ActivitiesQuery::Timeline(), pagingQuery,
        engine::Guard(*this,
                      [this, query, replaceContent](const platform::Page<platform::Activity>& page) {
                          if (query != query_) return;  // a page of the feed before a refresh
                          if (page.lastPage) {
                              _reachedLastPage = true;
                          } else {
                              // The cursor moves on before the reactions are counted;
                              // _fetchingPosts stays up meanwhile, so Prefetch cannot ask for the
                              // following page ahead of this one.
                              pagingQuery.cursor = page.nextCursor;
                          }
                          backOff_.Succeeded();
                          CountReactions(page.entries, replaceContent, query);
                      }),
        engine::Guard(*this, [this, query, replaceContent](const std::string& message) {
            if (query == query_) PageFailed(message, replaceContent);
        }));
}

void FeedScrollViewAdapter::PageFailed(const std::string& message, bool replaceContent) {
    // The flag has to be down before the retry is due, as RetryLater gives up while a fetch runs.
    _fetchingPosts = false;
    backOff_.Failed(engine::Time::RealTime());
    engine::Log::Warning("Failed to get the feed, error: " + message);
    DataRefreshed();
    OnFeedPostsLoaded.Invoke(false);
    StartRoutine(RetryLater(replaceContent, query_));
}

engine::Routine FeedScrollViewAdapter::RetryLater(bool replaceContent, std::uint64_t query) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(backOff_.Wait())};
    // A prefetch may have taken up the same page during the wait; the retry then drops out instead
    // of fetching it twice.
    if (query == query_ && !_fetchingPosts) StartRoutine(FetchFeedPosts(replaceContent));
}

void FeedScrollViewAdapter::CountReactions(std::vector<platform::Activity> entries, bool replaceContent,
                                           std::uint64_t query) {
    struct Counting {
        std::vector<platform::Activity> entries;
        std::vector<int> reactions;
        std::size_t waiting = 0;
    };
    auto counting = std::make_shared<Counting>();
    counting->entries = std::move(entries);
    // A slot keeps its zero when its count fails, so a failed count costs a post its reactions and
    // not its place.
    counting->reactions.assign(counting->entries.size(), 0);
    // Set in full before the first request goes out, so an answer that comes during the loop below
    // cannot end the page early. With ten posts, nine answers bring it from 10 to 1 and the tenth
    // to 0, which delivers the page.
    counting->waiting = counting->entries.size();
    auto finish = [this, counting, replaceContent, query] {
        if (--counting->waiting > 0 || query != query_) return;
        _fetchingPosts = false;
        OnDataRetrieved(counting->entries, counting->reactions, replaceContent);
        OnFeedPostsLoaded.Invoke(!counting->entries.empty());
    };
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (counting->entries.empty() || !service) {
        // One makes the single finish call go through: an empty page is reported as empty, and
        // without a service the posts are added with zero reactions.
        counting->waiting = 1;
        return finish();
    }
    for (std::size_t i = 0; i < counting->entries.size(); ++i) {
        service->GetReactionsCount(counting->entries[i].id,
                                   engine::Guard(*this,
                                                 [counting, i, finish](const int& count) {
                                                     counting->reactions[i] = count;
                                                     finish();
                                                 }),
                                   engine::Guard(*this, [finish](const std::string&) { finish(); }));
    }
}

void FeedScrollViewAdapter::OnDataRetrieved(const std::vector<platform::Activity>& items,
                                            const std::vector<int>& reactions, bool replaceContent) {
    if (!items.empty()) {
        // Old rows go only when the new page holds entries; an empty answer leaves the feed as it
        // was.
        if (replaceContent && !Data.empty()) {
            Data.clear();
            if (list) list->Clear();
        }
        InsertData(items, reactions);
    }
    DataRefreshed();
}

void FeedScrollViewAdapter::InsertData(const std::vector<platform::Activity>& items, const std::vector<int>& reactions) {
    const std::string& player = GetSocialManager::Instance().User().id;
    int added = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto post = FeedPostReader::Read(items[i], i < reactions.size() ? reactions[i] : 0, player, avatarSprite);
        if (!post) {
            engine::Log::Warning("Post " + items[i].id + " is left out of the feed: " + post.Error());
            continue;
        }
        Data.push_back(std::move(post->row));
        // Counts only the posts that could be read, so the list grows by as many rows as Data: two
        // refused out of ten append eight.
        ++added;
    }
    if (list && added > 0) list->Append(added);
}

void FeedScrollViewAdapter::Prefetch() {
    if (!GetSocialManager::Instance().ServiceReady() || _fetchingPosts || _reachedLastPage || !list) return;
    if (!backOff_.Ready(engine::Time::RealTime())) return;
    _lastVisibleItemIndex = list->LastVisibleIndex();
    // With 10 rows and index 7 the last visible, 10 - 1 - 7 = 2 rows are left, which is below a
    // threshold of 3 and starts a fetch; at index 6 there are 3 and nothing happens.
    _numberOfItemsBelowLastVisible = static_cast<int>(Data.size()) - 1 - _lastVisibleItemIndex;
    if (_numberOfItemsBelowLastVisible < prefetchThreshold) {
        startedLoadingFeed = true;
        StartRoutine(FetchFeedPosts(false));
    }
}

}  // namespace vellora
