#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "posting/records/FoodToppingsData.h"
#include "posting/records/ParseResult.h"
#include "posting/records/RecordJson.h"

namespace vellora {

// One course of a meal: the food and, per topic of that food, the chosen options.
struct SelectedFoodData {
    std::int32_t id = 0;  // catalogue index of the food
    std::vector<FoodToppingsData> toppings;

    RecordJson::Json ToJson() const;
    static ParseResult<SelectedFoodData> FromJson(const RecordJson::Json& json, const std::string& path);

    bool operator==(const SelectedFoodData&) const = default;
};

}  // namespace vellora
