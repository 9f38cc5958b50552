#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"
#include "posting/records/TaggedUser.h"

namespace vellora {

// One comment under a post. Fan comments drawn by the queue carry only the name, position, badge and text.
struct UserComment {
    std::string by;  // commenter's display name
    std::int32_t commentId = 0;  // position in the post's list
    std::string commenterId;
    bool verified = false;
    std::vector<TaggedUser> tagged_people;
    std::string commentText;  // rich text
    std::string commentTime;

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<UserComment> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<UserComment> FromJsonText(std::string_view text);

    bool operator==(const UserComment&) const = default;
};

}  // namespace vellora
