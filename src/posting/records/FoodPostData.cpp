/*
 * Writes a finished meal as JSON and reads it back under the same two keys. The courses go through
 * RecordJson's record helpers, while foodTime is a plain number.
 */
#include "posting/records/FoodPostData.h"

namespace vellora {

RecordJson::Json FoodPostData::ToJson() const {
    RecordJson::Json json = RecordJson::Json::object();
    json["selectedFoods"] = RecordJson::WriteRecords(selectedFoods);
    json["foodTime"] = foodTime;
    return json;
}

std::string FoodPostData::ToJsonText() const { return RecordJson::Write(ToJson()); }

ParseResult<FoodPostData> FoodPostData::FromJson(const RecordJson::Json& json, const std::string& path) {
    RecordJson reader(json, path);
    FoodPostData meal;
    // Order carries meaning here: element 0 is course 1 and element 2 is course 3.
    reader.Records("selectedFoods", meal.selectedFoods);
    // Accepts 0 to 5 inclusive; a 6 is outside the range.
    reader.Int32("foodTime", meal.foodTime, 0, MaxFoodTime);
    return reader.Finish(std::move(meal));
}

ParseResult<FoodPostData> FoodPostData::FromJsonText(std::string_view text) {
    return RecordJson::ReadText<FoodPostData>(text, "FoodPostData");
}

}  // namespace vellora
