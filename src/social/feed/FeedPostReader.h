#pragma once
#include <string>
#include <vector>

#include "platform/socialservice/SocialTypes.h"
#include "posting/records/ParseResult.h"
#include "posting/records/UserPost.h"
#include "social/feed/FeedPostStruct.h"

namespace vellora {

// Turns a post activity of the social service into what a card shows. The activity comes from another player's
// client: a text that is no post record, a missing author or a follower count that is no number makes it no post
// (the error says why); names and captions are escaped, indices checked.
class FeedPostReader {
public:
    struct Post {
        UserPost record;
        FeedPostStruct row;
    };

    // `reactions` is the activity's total reactions (0 when the service could not tell), `currentUserId` the
    // player's social id, `icons` the profile icons' art files.
    static ParseResult<Post> Read(const platform::Activity& activity, int reactions, const std::string& currentUserId,
                                  const std::vector<std::string>& icons);
    // The activity's text as a post record.
    static ParseResult<UserPost> Record(const platform::Activity& activity);
};

}  // namespace vellora
