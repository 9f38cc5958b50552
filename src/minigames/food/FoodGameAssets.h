#pragma once
#include <filesystem>
#include <memory>

#include "minigames/food/FoodItemsDatabase.h"
#include "minigames/food/FoodScriptableObject.h"
#include "posting/comments/FoodCommentsAndCaptions.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The data of the food table game, read and checked together: the layer pictures, the catalogue, the post
// texts and the four food tutorials. Any fault throws DataError naming the file and the entry.
struct FoodGameAssets {
    static constexpr const char* TableArt = "food/table.svg";
    static constexpr const char* PlateArt = "food/plate.svg";
    static constexpr const char* CoverArt = "food/cover.svg";
    static constexpr const char* FrameArt = "food/photo-frame.svg";
    static constexpr const char* ThumbnailArt = "food/thumbnail.svg";

    FoodItemsDatabase pictures;
    FoodScriptableObject catalogue;
    FoodCommentsAndCaptions texts;
    std::shared_ptr<const Tutorial> customizationTutorial, burgerTutorial, bobaTutorial, tableTutorial;

    static FoodGameAssets Load(const std::filesystem::path& dataFolder);
};

}  // namespace vellora
