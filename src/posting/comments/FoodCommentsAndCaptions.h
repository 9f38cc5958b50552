#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace vellora {

// The texts the food game writes a food post's captions and fan comments from: general pairs of a comment and
// a caption, and comment and caption lists by kind of food and by meal time.
class FoodCommentsAndCaptions : public engine::Object {
public:
    static constexpr const char* DataFile = "comments/FoodCommentsAndCaptions.json";
    // Every caller asks for four texts.
    static constexpr std::size_t TextsPerPost = 4;

    enum class FoodType : std::int32_t { MainFood = 0, SideFood = 1, Drinks = 2, Dessert = 3 };
    enum class FoodTime : std::int32_t { Breakfast_And_Brunch = 0, Lunch_And_Linner = 1, Dinner_And_Supper = 2 };

    struct GeneralComments {
        std::string Comments;
        std::string Captions;
    };
    struct FoodTypeComments {
        FoodType foodType = FoodType::MainFood;
        std::vector<std::string> Comments;
        std::vector<std::string> Captions;
    };
    struct FoodTimeComments {
        FoodTime foodTime = FoodTime::Breakfast_And_Brunch;
        std::vector<std::string> Comments;
        std::vector<std::string> Captions;
    };

    std::vector<GeneralComments> generalCommentsData;
    std::vector<FoodTypeComments> foodTypeCommentsData;
    std::vector<FoodTimeComments> foodTimeCommentsData;

    // Reads the texts from `file` (DataFile::Load) and checks they can fill a post: at least four general
    // entries, an entry for every kind of food and every meal time, at least four texts in every list. Throws
    // DataError naming the file and the entry at fault.
    static FoodCommentsAndCaptions Load(const std::filesystem::path& file);
};

}  // namespace vellora
