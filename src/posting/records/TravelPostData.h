#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"

namespace vellora {

// What a travel post's picture is redrawn from: place ImageId of country countryId in the travel catalogue.
// The indexes are checked against the catalogue where they are used.
struct TravelPostData {
    std::int32_t ImageId = 0;
    std::int32_t countryId = 0;

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<TravelPostData> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<TravelPostData> FromJsonText(std::string_view text);

    bool operator==(const TravelPostData&) const = default;
};

}  // namespace vellora
