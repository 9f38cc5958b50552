/*
 * Converts a comment and its tagged players to and from JSON, as a value or as text. The key
 * strings in ToJson and FromJson must stay the same, since a missing key fails the read.
 */
#include "posting/records/UserComment.h"

namespace vellora {

RecordJson::Json UserComment::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["by"] = by;
    json["commentId"] = commentId;
    json["commenterId"] = commenterId;
    json["verified"] = verified;
    json["tagged_people"] = RecordJson::WriteRecords(tagged_people);
    json["commentText"] = commentText;
    json["commentTime"] = commentTime;
    return json;
}

std::string UserComment::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<UserComment> UserComment::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    UserComment comment;
    reader.Text("by", comment.by);
    reader.Int32("commentId", comment.commentId);
    reader.Text("commenterId", comment.commenterId);
    reader.Bool("verified", comment.verified);
    // Each entry is read by TaggedUser::FromJson. One bad entry fails the comment, and with it any
    // post that holds the comment.
    reader.Records("tagged_people", comment.tagged_people);
    reader.Text("commentText", comment.commentText);
    reader.Text("commentTime", comment.commentTime);
    return reader.Finish(std::move(comment));
}

ParseResult<UserComment> UserComment::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<UserComment>(text, "UserComment");
}

}  // namespace vellora
