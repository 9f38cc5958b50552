/*
 * Reads the layer pictures from a data file and refuses an entry whose image is no regular file in
 * the art folder, so that a layer's position later leads to a picture that existed at load.
 */
#include "minigames/food/FoodItemsDatabase.h"

#include "core/data/DataFile.h"

namespace vellora {

FoodItemsDatabase FoodItemsDatabase::Load(const std::filesystem::path& file, const std::filesystem::path& artFolder) {
    return DataFile::Load(file, [&](DataReader& root) {
        FoodItemsDatabase database;
        database.FoodItemsDatas = root.Array("FoodItemsDatas", [&](DataReader& entry) {
            FoodItemsData data{entry.Int("ID"), entry.String("Image")};
            if (!std::filesystem::is_regular_file(artFolder / data.Image)) {
                entry.Fail("Image", "no art file " + (artFolder / data.Image).string());
            }
            return data;
        }, 1);
        return database;
    });
}

}  // namespace vellora
