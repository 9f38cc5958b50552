/*
 * Turns one activity of the social service into a post record and the row a card shows. The checks
 * that can refuse an activity (author id, record, follower text) come first in Read, and the row
 * is filled only once they have passed, so a caller gets a complete post or an error.
 */
#include "social/feed/FeedPostReader.h"

#include <algorithm>
#include <cstdint>

#include "social/feed/PostAuthor.h"
#include "social/feed/PostCaption.h"

namespace vellora {

ParseResult<UserPost> FeedPostReader::Record(const platform::Activity& activity) {
    auto record = UserPost::FromJsonText(activity.text);
    if (!record) return ParseResult<UserPost>::Failure("not a post: " + record.Error());
    return record;
}

ParseResult<FeedPostReader::Post> FeedPostReader::Read(const platform::Activity& activity, int reactions,
                                                       const std::string& currentUserId,
                                                       const std::vector<std::string>& icons) {
    using Result = ParseResult<Post>;
    if (activity.author.id.empty()) return Result::Failure("the post has no author");
    auto record = Record(activity);
    if (!record) return Result::Failure(record.Error());
    auto followers = PostAuthor::Followers(activity.author);
    if (!followers) return Result::Failure("the author's follower count is not a number");

    // The record is moved into `post` here, so the lines below read `post.record` and no longer
    // `record`.
    Post post{std::move(*record), {}};
    FeedPostStruct& row = post.row;
    row.PostData = post.record.postData;
    row.PostCaption = PostCaption::PrepareDescription(activity.text, post.record.description, activity.mentions);
    row.PostType = post.record.type;
    row.PostId = activity.id;
    row.AuthorId = activity.author.id;
    // A negative count is taken as zero and the sum is made in 64 bits: -1 reactions and 40 own
    // likes give 40.
    row.LikesCount = static_cast<std::int64_t>(std::max(reactions, 0)) + post.record.fakeLikes;
    row.CommentsCount = static_cast<std::int64_t>(std::max(activity.commentsCount, 0)) +
                        static_cast<std::int64_t>(post.record.comments.size());
    row.IsLiked = activity.myReactions.contains("like");
    row.AuthorName = PostAuthor::Name(activity.author);
    row.AuthorAvatar = PostAuthor::Avatar(activity.author, icons);
    row.AuthorFollowers = std::move(*followers);
    row.IsCurrentUser = !currentUserId.empty() && activity.author.id == currentUserId;
    row.PostDate = activity.createdAt;
    return post;
}

}  // namespace vellora
