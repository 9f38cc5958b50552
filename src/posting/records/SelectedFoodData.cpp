/*
 * Converts one course to and from JSON, with its toppings as a nested list. One bad topping makes
 * the whole course fail, reported with that topping's path.
 */
#include "posting/records/SelectedFoodData.h"

namespace vellora {

RecordJson::Json SelectedFoodData::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["id"] = id;
    json["toppings"] = RecordJson::WriteRecords(toppings);
    return json;
}

ParseResult<SelectedFoodData> SelectedFoodData::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    SelectedFoodData food;
    reader.Int32("id", food.id);
    reader.Records("toppings", food.toppings);
    return reader.Finish(std::move(food));
}

}  // namespace vellora
