/*
 * Converts a tagged player to and from JSON, as a value or as text. Reading requires both keys to
 * hold strings but accepts empty ones, so a caller that needs a usable id must check for that
 * itself.
 */
#include "posting/records/TaggedUser.h"

namespace vellora {

RecordJson::Json TaggedUser::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["name"] = name;
    json["id"] = id;
    return json;
}

std::string TaggedUser::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<TaggedUser> TaggedUser::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    TaggedUser user;
    reader.Text("name", user.name);
    reader.Text("id", user.id);
    return reader.Finish(std::move(user));
}

ParseResult<TaggedUser> TaggedUser::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<TaggedUser>(text, "TaggedUser");
}

}  // namespace vellora
