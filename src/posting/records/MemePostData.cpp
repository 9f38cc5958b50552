/*
 * Converts the three catalogue indexes of a meme post to and from JSON, as a value or as text. The
 * text forms wrap the value forms, with RecordJson adding the size, nesting and syntax checks on
 * the way in. Any 32-bit index is accepted here.
 */
#include "posting/records/MemePostData.h"

namespace vellora {

RecordJson::Json MemePostData::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["ImageId"] = ImageId;
    json["MemeGenreId"] = MemeGenreId;
    json["MemeTemplateId"] = MemeTemplateId;
    return json;
}

std::string MemePostData::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<MemePostData> MemePostData::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    MemePostData data;
    reader.Int32("ImageId", data.ImageId);
    reader.Int32("MemeGenreId", data.MemeGenreId);
    reader.Int32("MemeTemplateId", data.MemeTemplateId);
    return reader.Finish(std::move(data));
}

ParseResult<MemePostData> MemePostData::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<MemePostData>(text, "MemePostData");
}

}  // namespace vellora
