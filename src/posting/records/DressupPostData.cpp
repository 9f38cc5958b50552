/*
 * Writes a dress-up post's record as JSON and reads it back with range checks. Both directions
 * spell out the same keys by hand, so a key or field changed in ToJson must change in FromJson as
 * well, or posts already written will no longer match.
 */
#include "posting/records/DressupPostData.h"

namespace vellora {

RecordJson::Json DressupPostData::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["gender"] = gender;
    json["ImageId"] = ImageId;
    json["Situation"] = Situation;
    json["DressDetails"] = DressDetails;
    json["AvatarBackgroundID"] = AvatarBackgroundID;
    json["AvatarSkinTone"] = AvatarSkinTone;
    json["DressQuality"] = DressQuality;
    return json;
}

std::string DressupPostData::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<DressupPostData> DressupPostData::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    DressupPostData data;
    // Bounds are inclusive, so with MaxGender at 1 both 0 and 1 pass and 2 does not.
    reader.Int32("gender", data.gender, 0, MaxGender);
    reader.Int32("ImageId", data.ImageId);
    reader.Int32("Situation", data.Situation, 0, MaxSituation);
    // The ids are read without a range, so an item unknown to the catalogue is not noticed here.
    reader.Int32List("DressDetails", data.DressDetails);
    reader.Int32("AvatarBackgroundID", data.AvatarBackgroundID);
    reader.Int32("AvatarSkinTone", data.AvatarSkinTone);
    reader.Int32("DressQuality", data.DressQuality, 0, MaxDressQuality);
    // Finish settles whether the caller gets the record or a failure; data is moved from, so
    // nothing may read it afterwards.
    return reader.Finish(std::move(data));
}

ParseResult<DressupPostData> DressupPostData::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<DressupPostData>(text, "DressupPostData");
}

}  // namespace vellora
