#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vellora {

// The food table of the earlier food game: each food with its picture, its meal times and its courses.
struct FoodDataImporter {
    static constexpr const char* DataFile = "prototypes/FoodDataImporter.json";

    struct FoodItem {
        int FoodID = 0;
        std::string FoodImage;  // the picture, a file of the art folder
        std::string Foodname;
        bool Breakfast = false, Brunch = false, Lunch = false, Linner = false, Dinner = false, Supper = false;
        bool Drinkable = false, Mainfood = false, SideFood = false, Dessert = false;
    };

    std::vector<FoodItem> foodItems;

    // Reads `file`; every picture must lie in `artFolder`. A fault throws DataError naming the file and the entry.
    static FoodDataImporter Load(const std::filesystem::path& file, const std::filesystem::path& artFolder);
};

}  // namespace vellora
