/*
 * Turns a meal time's name into one of three paired times and copies the captions and comments of
 * the first entry with that time into the two lists.
 */
#include "prototypes/FoodCaptions_DataFlow.h"

#include <optional>
#include <utility>

#include "engine/Log.h"

namespace vellora {
namespace {

using FoodTime = FoodCommentsAndCaptions::FoodTime;

// The post texts pair the six meal times two by two.
std::optional<FoodTime> TimeOf(const std::string& mealTime) {
    for (auto [name, time] : {std::pair{"Breakfast", FoodTime::Breakfast_And_Brunch},
                              {"Brunch", FoodTime::Breakfast_And_Brunch}, {"Lunch", FoodTime::Lunch_And_Linner},
                              {"Linner", FoodTime::Lunch_And_Linner}, {"Dinner", FoodTime::Dinner_And_Supper},
                              {"Supper", FoodTime::Dinner_And_Supper}}) {
        // The match is exact, capitals included: "lunch" finds nothing.
        if (mealTime == name) return time;
    }
    return std::nullopt;
}

}  // namespace

void FoodCaptions_DataFlow::GetPostdata(const std::string& mealTime) {
    // Emptied first, so a failed look-up does not leave the previous meal's texts behind.
    captions.clear();
    comments.clear();
    const auto time = TimeOf(mealTime);
    // Unset texts end in the same warning as an unknown name.
    if (!time || !texts) {
        engine::Log::Warning("No food captions for the meal time \"" + mealTime + "\"");
        return;
    }
    for (const auto& entry : texts->foodTimeCommentsData) {
        if (entry.foodTime != *time) continue;
        captions = entry.Captions;
        comments = entry.Comments;
        // The first matching entry wins; a later one for the same time is not read.
        return;
    }
}

}  // namespace vellora
