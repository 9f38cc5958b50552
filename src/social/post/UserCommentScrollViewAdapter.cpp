/*
 * Fills a recycling list with a post's stored comments and then with pages from the social
 * service. FetchPostComments starts over and asks for the first page; after that, Bind raises
 * viewingCommentWithIndex, and PrefetchComments listens to it to ask for the next page near the
 * end. Data changes first and the list is then told how many rows came, so the two stay in step.
 * _fetchingComments holds back prefetching while a page is awaited, and generation_ ties answers
 * and retries to the post they were meant for.
 */
#include "social/post/UserCommentScrollViewAdapter.h"

#include <algorithm>
#include <utility>

#include "core/services/GetSocialManager.h"
#include "core/util/StringUtility.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/socialservice/SocialService.h"
#include "social/post/FeedCommentManager.h"
#include "social/post/UserCommentItemViewsHolder.h"

namespace vellora {

void UserCommentScrollViewAdapter::Awake() {
    if (!list) return;
    list->onRowCreated = [](engine::Node& row) {
        if (auto* holder = row.GetComponent<UserCommentItemViewsHolder>()) {
            holder->_commentManager = row.GetComponentInChildren<FeedCommentManager>(true);
        }
    };
    list->onBindRow = engine::Guard(*this, [this](engine::Node& row, int index) { Bind(row, index); });
}

void UserCommentScrollViewAdapter::OnEnable() {
    viewing_ = viewingCommentWithIndex.Subscribe([this](int index) { PrefetchComments(index); });
}

void UserCommentScrollViewAdapter::OnDisable() { viewing_ = {}; }

void UserCommentScrollViewAdapter::Bind(engine::Node& row, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Data.size()) return;
    viewingCommentWithIndex.Invoke(index);
    // The event can reach FetchComments, and its listeners may change Data, so the index is
    // checked again and the reference below is taken only afterwards; one taken earlier could
    // dangle once the vector reallocates.
    if (static_cast<std::size_t>(index) >= Data.size()) return;
    const FeedCommentStruct& comment = Data[static_cast<std::size_t>(index)];
    auto* holder = row.GetComponent<UserCommentItemViewsHolder>();
    if (holder && holder->_commentManager) {
        holder->_commentManager->CreateComment(comment.Username, comment.UserComment, comment.AvatarId,
                                               comment.TaggedUsers);
    }
}

void UserCommentScrollViewAdapter::FetchPostComments(const std::string& postId,
                                                     const std::vector<UserComment>* dummyComments) {
    ++generation_;
    _postId = postId;
    _pagingQuery = platform::PageRequest{};
    backOff_.Succeeded();
    Data.clear();
    if (list) list->Clear();
    if (dummyComments) {
        for (const UserComment& comment : *dummyComments) {
            Data.push_back({FeedCommentManager::StoredName(comment), comment.commentText, "", comment.tagged_people,
                            StoredCommentId});
        }
        if (list) list->Append(static_cast<int>(dummyComments->size()));
    }
    _fetchingComments = true;
    _fetchedAllComments = false;
    FetchComments();
}

void UserCommentScrollViewAdapter::AppendNewComment(const UserComment& comment, const std::string& avatarId,
                                                    const std::string& commentId) {
    // Keeping the activity id here lets OnDataRetrieved skip the same comment when a later page
    // brings it.
    Data.insert(Data.begin(), FeedCommentStruct{StringUtility::EscapeRichText(comment.by), comment.commentText, avatarId,
                               comment.tagged_people, commentId});
    if (list) list->InsertAtStart(1, true);
}

// The caller sets _fetchingComments beforehand; each way out of here, at once or by an answer,
// clears it again, except for answers of an older generation, which must not touch the newer
// request's flag.
void UserCommentScrollViewAdapter::FetchComments() {
    if (_fetchedAllComments) {
        _fetchingComments = false;
        return;
    }
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) {
        _fetchingComments = false;
        engine::Log::Warning("No social service for the comments of " + _postId);
        return;
    }
    const std::uint64_t generation = generation_;
    service->GetActivities(
        platform::ActivitiesQuery::CommentsOf(_postId), _pagingQuery,
        engine::Guard(*this,
                      [this, generation](const platform::Page<platform::Activity>& page) {
                          if (generation != generation_) return;  // a page of the post shown before
                          backOff_.Succeeded();
                          // Cursor and flags are settled before the rows are added, because
                          // binding those rows may already ask for the next page.
                          if (page.lastPage) {
                              _fetchedAllComments = true;
                          } else {
                              _pagingQuery.cursor = page.nextCursor;
                          }
                          _fetchingComments = false;
                          OnCommentsLoaded.Invoke(!page.entries.empty());
                          OnDataRetrieved(page.entries);
                      }),
        engine::Guard(*this, [this, generation](const std::string& message) {
            if (generation != generation_) return;
            _fetchingComments = false;
            // Failed must come before StartRoutine, since RetryLater takes its wait from backOff_.
            // A second failure in a row at 100 s gives a wait of 2 s, and prefetching is refused
            // until 102 s.
            backOff_.Failed(engine::Time::RealTime());
            engine::Log::Warning("Failed to get comments of " + _postId + ", error: " + message);
            StartRoutine(RetryLater(generation));
        }));
}

engine::Routine UserCommentScrollViewAdapter::RetryLater(std::uint64_t generation) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(backOff_.Wait())};
    // Scrolling may have started the request meanwhile, as the back-off ends for PrefetchComments
    // at about the same time.
    if (generation != generation_ || _fetchingComments || _fetchedAllComments) co_return;
    _fetchingComments = true;
    FetchComments();
}

bool UserCommentScrollViewAdapter::ReadComment(const platform::Activity& activity, FeedCommentStruct& row,
                                               std::string& why) {
    auto comment = UserComment::FromJsonText(activity.text);
    if (!comment) {
        why = comment.Error();
        return false;
    }
    const auto avatar = activity.author.publicProperties.find("avatar");
    // The name comes from the activity's author, not from the record in its text, and a missing
    // avatar property becomes an empty id.
    row = {StringUtility::EscapeRichText(activity.author.displayName), comment->commentText,
           avatar == activity.author.publicProperties.end() ? std::string() : avatar->second,
           comment->tagged_people, activity.id};
    return true;
}

void UserCommentScrollViewAdapter::OnDataRetrieved(const std::vector<platform::Activity>& items) {
    int added = 0;
    for (const platform::Activity& activity : items) {
        // Data grows within the loop, so an id repeated inside one page is caught as well. The
        // count passed to Append leaves out skipped entries: 10 activities with 2 already shown
        // and 1 unreadable add 7.
        const bool shown = std::any_of(Data.begin(), Data.end(),
                                       [&activity](const FeedCommentStruct& row) { return row.CommentId == activity.id; });
        if (shown) continue;
        FeedCommentStruct row;
        std::string why;
        if (!ReadComment(activity, row, why)) {
            engine::Log::Warning("Comment " + activity.id + " is left out: " + why);
            continue;
        }
        Data.push_back(std::move(row));
        ++added;
    }
    if (list && added > 0) list->Append(added);
}

void UserCommentScrollViewAdapter::PrefetchComments(int currentIndex) {
    if (_fetchingComments || _fetchedAllComments || !list || list->LastVisibleIndex() < 0) return;
    if (!backOff_.Ready(engine::Time::RealTime())) return;
    // With 20 rows, binding index 14 leaves 5 below and asks for nothing; index 15 leaves 4 and
    // fetches.
    _noOfItemsBelowLastVisible = static_cast<int>(Data.size()) - 1 - currentIndex;
    if (_noOfItemsBelowLastVisible < PrefetchThreshold) {
        _fetchingComments = true;
        FetchComments();
    }
}

}  // namespace vellora
