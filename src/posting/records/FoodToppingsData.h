#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"

namespace vellora {

// The options chosen in one topic of a course's food.
struct FoodToppingsData {
    std::int32_t toppingId = 0;          // the topic's child id
    std::vector<std::int32_t> childIds;  // option indexes in selection order

    RecordJson::Json ToJson() const;
    static ParseResult<FoodToppingsData> FromJson(const RecordJson::Json& json, const std::string& path);

    bool operator==(const FoodToppingsData&) const = default;
};

}  // namespace vellora
