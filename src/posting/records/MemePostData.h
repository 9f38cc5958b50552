#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"

namespace vellora {

// What a meme post's picture is redrawn from: the meme at [MemeGenreId][MemeTemplateId][ImageId] of the meme
// catalogue. The indexes are checked against the catalogue where they are used.
struct MemePostData {
    std::int32_t ImageId = 0;
    std::int32_t MemeGenreId = 0;
    std::int32_t MemeTemplateId = 0;

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<MemePostData> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<MemePostData> FromJsonText(std::string_view text);

    bool operator==(const MemePostData&) const = default;
};

}  // namespace vellora
