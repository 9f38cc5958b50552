#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"

namespace vellora {

// What a dress-up post's picture is redrawn from. The enumerations of other subsystems are kept as their
// numbers; reading accepts only the numbers those enumerations define.
struct DressupPostData {
    static constexpr std::int32_t MaxGender = 1;        // Male 0, Female 1
    static constexpr std::int32_t MaxSituation = 1;     // Formal 0, Casual 1
    static constexpr std::int32_t MaxDressQuality = 4;  // Worst 0 … Best 4

    std::int32_t gender = 0;
    std::int32_t ImageId = 0;  // always 0 for dress-up posts
    std::int32_t Situation = 0;
    std::vector<std::int32_t> DressDetails;  // ids of the worn clothing items
    std::int32_t AvatarBackgroundID = 0;
    std::int32_t AvatarSkinTone = 0;
    std::int32_t DressQuality = 0;

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<DressupPostData> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<DressupPostData> FromJsonText(std::string_view text);

    bool operator==(const DressupPostData&) const = default;
};

}  // namespace vellora
