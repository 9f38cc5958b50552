#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"
#include "posting/records/SelectedFoodData.h"

namespace vellora {

// A finished meal of the food game; its JSON text is a food post's post data, unchanged.
struct FoodPostData {
    static constexpr std::int32_t MaxFoodTime = 5;  // Breakfast 0 … Supper 5

    std::array<SelectedFoodData, 3> selectedFoods;  // index = course - 1
    std::int32_t foodTime = 0;

    RecordJson::Json ToJson() const;
    std::string ToJsonText() const;
    static ParseResult<FoodPostData> FromJson(const RecordJson::Json& json, const std::string& path);
    static ParseResult<FoodPostData> FromJsonText(std::string_view text);

    bool operator==(const FoodPostData&) const = default;
};

}  // namespace vellora
