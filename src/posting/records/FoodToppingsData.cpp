/*
 * Converts one topic's chosen options to and from JSON. FromJson passes both reads through one
 * RecordJson, so Finish gives back either the whole record or the first problem met.
 */
#include "posting/records/FoodToppingsData.h"

namespace vellora {

RecordJson::Json FoodToppingsData::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["toppingId"] = toppingId;
    json["childIds"] = childIds;
    return json;
}

ParseResult<FoodToppingsData> FoodToppingsData::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    FoodToppingsData toppings;
    reader.Int32("toppingId", toppings.toppingId);
    reader.Int32List("childIds", toppings.childIds);
    return reader.Finish(std::move(toppings));
}

}  // namespace vellora
