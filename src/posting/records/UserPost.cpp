/*
 * Converts a whole post to and from JSON, as a value or as text, including its nested comments and
 * tagged players. A problem at any depth fails the whole post, so no half-read post reaches a
 * caller.
 */
#include "posting/records/UserPost.h"

namespace vellora {

RecordJson::Json UserPost::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["type"] = static_cast<std::int32_t>(type);
    json["fakeLikes"] = fakeLikes;
    json["comments"] = RecordJson::WriteRecords(comments);
    json["taggedUsers"] = RecordJson::WriteRecords(taggedUsers);
    json["userId"] = userId;
    json["postData"] = postData;
    json["isBoosted"] = isBoosted;
    json["postId"] = postId;
    json["followersFromPost"] = followersFromPost;
    json["description"] = description;
    return json;
}

std::string UserPost::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<UserPost> UserPost::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    UserPost post;
    // Read as a plain number first, because Int32 fills an std::int32_t. The bounds admit 0 to 3;
    // a 4 leaves `type` at 0, but the kept error makes Finish return a failure, not a dressup
    // post.
    std::int32_t type = 0;
    reader.Int32("type", type, static_cast<std::int32_t>(UserPostType::dressup),
                 static_cast<std::int32_t>(UserPostType::food));
    post.type = static_cast<UserPostType>(type);
    reader.Int32("fakeLikes", post.fakeLikes);
    reader.Records("comments", post.comments);
    reader.Records("taggedUsers", post.taggedUsers);
    reader.Text("userId", post.userId);
    // Only checked to be a string. The JSON inside it is not parsed here, so malformed inner data
    // surfaces where the picture is drawn.
    reader.Text("postData", post.postData);
    reader.Bool("isBoosted", post.isBoosted);
    reader.Int32("postId", post.postId);
    reader.Int32("followersFromPost", post.followersFromPost);
    reader.Text("description", post.description);
    return reader.Finish(std::move(post));
}

ParseResult<UserPost> UserPost::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<UserPost>(text, "UserPost");
}

}  // namespace vellora
