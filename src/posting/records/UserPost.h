#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"
#include "posting/records/TaggedUser.h"
#include "posting/records/UserComment.h"
#include "posting/records/UserPostType.h"

namespace vellora {

// A post as the pipeline carries it: stored in its queue slot and published as the text of social activities.
// No picture travels with it; `postData` holds the JSON text of the per-kind data it is redrawn from.
struct UserPost {
    UserPostType type = UserPostType::dressup;
    std::int32_t fakeLikes = 0;
    std::vector<UserComment> comments;
    std::vector<TaggedUser> taggedUsers;  // in tagging order
    std::string userId;  // the posting player's social user id
    std::string postData;  // JSON text of the kind's post data, kept as one string inside the post's JSON
    bool isBoosted = false;
    std::int32_t postId = 0;
    std::int32_t followersFromPost = 0;  // the post's gold reward, the base of the boost's follower reward
    std::string description;  // the caption

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<UserPost> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<UserPost> FromJsonText(std::string_view text);

    bool operator==(const UserPost&) const = default;
};

}  // namespace vellora
