/*
 * Reads the food table from a data file into a FoodDataImporter, one FoodItem per entry, and
 * checks along the way that the entry's picture exists in the art folder.
 */
#include "prototypes/FoodDataImporter.h"

#include "core/data/DataFile.h"

namespace vellora {

FoodDataImporter FoodDataImporter::Load(const std::filesystem::path& file, const std::filesystem::path& artFolder) {
    return DataFile::Load(file, [&](DataReader& root) {
        FoodDataImporter table;
        table.foodItems = root.Array("foodItems", [&](DataReader& entry) {
            FoodItem item;
            item.FoodID = entry.Int("FoodID");
            item.FoodImage = entry.String("FoodImage");
            // Checked while loading, so a missing picture is reported against its own entry. An
            // empty name fails too, as the path is then the folder itself and not a regular file.
            if (!std::filesystem::is_regular_file(artFolder / item.FoodImage)) {
                entry.Fail("FoodImage", "no art file " + (artFolder / item.FoodImage).string());
            }
            item.Foodname = entry.String("Foodname");
            // Pairs a key with the address of its field, so one loop fills the ten flags; a key
            // left out of the entry reads as false. A new flag needs a pair here.
            for (auto [key, flag] : {std::pair{"Breakfast", &item.Breakfast}, {"Brunch", &item.Brunch},
                                     {"Lunch", &item.Lunch}, {"Linner", &item.Linner}, {"Dinner", &item.Dinner},
                                     {"Supper", &item.Supper}, {"Drinkable", &item.Drinkable},
                                     {"Mainfood", &item.Mainfood}, {"SideFood", &item.SideFood},
                                     {"Dessert", &item.Dessert}}) {
                *flag = entry.OptionalBool(key).value_or(false);
            }
            return item;
        }, 1);
        return table;
    });
}

}  // namespace vellora
