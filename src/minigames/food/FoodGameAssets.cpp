/*
 * Loads the food game's data from one folder into a single value, which the caller then owns.
 */
#include "minigames/food/FoodGameAssets.h"

#include "shell/tutorial/TutorialReader.h"

namespace vellora {

FoodGameAssets FoodGameAssets::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path art = dataFolder / "art";
    FoodGameAssets assets;
    assets.pictures = FoodItemsDatabase::Load(dataFolder / FoodItemsDatabase::DataFile, art);
    // The pictures must be loaded before the catalogue, whose Load takes them as an argument. Both
    // also get the art folder, while the texts and tutorials need just their own file.
    assets.catalogue = FoodScriptableObject::Load(dataFolder / FoodScriptableObject::DataFile, assets.pictures, art);
    assets.texts = FoodCommentsAndCaptions::Load(dataFolder / FoodCommentsAndCaptions::DataFile);
    assets.customizationTutorial = TutorialReader::Load(dataFolder / "tutorials/FoodCustomizationTutorial.json");
    assets.burgerTutorial = TutorialReader::Load(dataFolder / "tutorials/FoodBurgerTutorial.json");
    assets.bobaTutorial = TutorialReader::Load(dataFolder / "tutorials/FoodBobaTutorial.json");
    assets.tableTutorial = TutorialReader::Load(dataFolder / "tutorials/FoodTableTutorial.json");
    return assets;
}

}  // namespace vellora
