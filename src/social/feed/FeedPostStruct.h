#pragma once
#include <cstdint>
#include <string>

#include "posting/records/UserPostType.h"

namespace vellora {

// One post of the feed, ready to show on a card: every text is the one the card shows, escaped where it came from
// another player.
struct FeedPostStruct {
    std::string PostData;     // the kind's post data the picture is drawn from
    std::string PostCaption;  // rich text with the mention links
    UserPostType PostType = UserPostType::dressup;
    std::string PostId;  // the activity
    std::string AuthorId;
    std::int64_t LikesCount = 0;     // reactions and the post's own likes
    std::int64_t CommentsCount = 0;  // the service's comments and the post's own
    bool IsLiked = false;
    std::string AuthorName;     // with the verified mark
    std::string AuthorAvatar;   // the icon's art file
    std::string AuthorFollowers;
    bool IsCurrentUser = false;
    std::int64_t PostDate = 0;  // Unix seconds
};

}  // namespace vellora
