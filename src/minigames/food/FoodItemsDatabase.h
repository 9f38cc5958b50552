#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace vellora {

// The pictures of the food layers; a layer names its picture by position here.
class FoodItemsDatabase : public engine::Object {
public:
    static constexpr const char* DataFile = "food/FoodItemsDatabase.json";

    struct FoodItemsData {
        std::int32_t ID = 0;
        std::string Image;  // an art file, relative to the art folder
    };
    std::vector<FoodItemsData> FoodItemsDatas;

    // Reads the pictures and checks that every file lies in `artFolder`; a fault throws DataError naming the
    // file and the entry.
    static FoodItemsDatabase Load(const std::filesystem::path& file, const std::filesystem::path& artFolder);
};

}  // namespace vellora
