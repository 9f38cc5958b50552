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
#include "posting/records/TaggedUser.h"
#include "posting/records/UserComment.h"
#include "social/post/RetryBackOff.h"

namespace vellora {

// The comments of one post in a recycling list: first the post's own comments, then the comments players posted
// on it, page by page as the player scrolls near the end, each comment once. The player's new comments go on top.
class UserCommentScrollViewAdapter : public engine::Component {
public:
    struct FeedCommentStruct {
        std::string Username;     // as shown (escaped)
        std::string UserComment;  // the text, shown literally
        std::string AvatarId;     // an icon number; "" draws one at random
        std::vector<TaggedUser> TaggedUsers;
        std::string CommentId;  // the comment activity; "dummy" for the post's own
    };

    static constexpr int PrefetchThreshold = 5;
    static constexpr const char* StoredCommentId = "dummy";

    engine::Ref<platform::ScrollList> list;
    std::vector<FeedCommentStruct> Data;
    // Raised as row i is bound.
    engine::Event<int> viewingCommentWithIndex;
    // Raised after each page answered: true when it held a comment.
    engine::Event<bool> OnCommentsLoaded;

    // Starts the list of `postId` afresh: `dummyComments` (the post's own, may be null), then the first page.
    void FetchPostComments(const std::string& postId, const std::vector<UserComment>* dummyComments);
    // One row on top, the list's end edge held in place.
    void AppendNewComment(const UserComment& comment, const std::string& avatarId, const std::string& commentId);

    bool FetchingComments() const { return _fetchingComments; }
    bool FetchedAllComments() const { return _fetchedAllComments; }

    // The row of a comment activity; none (the reason in `why`) when its text is no comment record.
    static bool ReadComment(const platform::Activity& activity, FeedCommentStruct& row, std::string& why);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FetchComments();
    // After a failure: the same page again once the back-off has passed (unless the list started again).
    engine::Routine RetryLater(std::uint64_t generation);
    void OnDataRetrieved(const std::vector<platform::Activity>& items);
    void PrefetchComments(int currentIndex);
    void Bind(engine::Node& row, int index);

    int _noOfItemsBelowLastVisible = 0;
    bool _fetchingComments = false;
    bool _fetchedAllComments = false;
    std::string _postId;
    platform::PageRequest _pagingQuery;
    // Each reset starts a new generation; answers of an earlier one are dropped.
    std::uint64_t generation_ = 0;
    RetryBackOff backOff_;
    engine::Subscription viewing_;
};

}  // namespace vellora
