#pragma once
#include <string>
#include <string_view>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"

namespace vellora {

// A player tagged on a post or in a comment.
struct TaggedUser {
    std::string name;  // display name
    std::string id;    // social user id

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<TaggedUser> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<TaggedUser> FromJsonText(std::string_view text);

    bool operator==(const TaggedUser&) const = default;
};

}  // namespace vellora
