/*
 * Converts a travel post's country and place indexes to and from JSON, as a value or as text. Both
 * keys must be present and fit 32 bits; negative numbers pass, so the indexes still need a range
 * check before use.
 */
#include "posting/records/TravelPostData.h"

namespace vellora {

RecordJson::Json TravelPostData::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["ImageId"] = ImageId;
    json["countryId"] = countryId;
    return json;
}

std::string TravelPostData::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<TravelPostData> TravelPostData::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    TravelPostData data;
    reader.Int32("ImageId", data.ImageId);
    reader.Int32("countryId", data.countryId);
    return reader.Finish(std::move(data));
}

ParseResult<TravelPostData> TravelPostData::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<TravelPostData>(text, "TravelPostData");
}

}  // namespace vellora
