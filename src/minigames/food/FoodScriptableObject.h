#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "minigames/food/FoodItemsDatabase.h"
#include "minigames/food/FoodModelNode.h"

namespace vellora {

// The food catalogue of the food table game. A food's FoodID is its position in AllFoods.
class FoodScriptableObject : public engine::Object {
public:
    static constexpr const char* DataFile = "food/FoodScriptableObject.json";
    // The slots of one course in the food table picture; a layer's LayerOrder is one of them.
    static constexpr int PictureSlots = 24;
    static constexpr int MinOptions = 3;
    static constexpr int MaxOptions = 5;
    // Every course offers this many foods.
    static constexpr int Offered = 3;

    enum class Type : std::int32_t { Appetizer = 0, Fruit = 1, Main = 2, Dessert = 3, Drink = 4 };
    enum class Food_Components_Type : std::int32_t {
        Stacking = 0, Topping = 1, Sauce = 2, Type = 3, IceCream = 4, Fruit = 5, Size = 6, Condiments = 7, Flavor = 8
    };
    // The topic title shown for a kind of topic: the kind's name.
    static std::string TopicName(Food_Components_Type type);

    struct Component {
        std::int32_t Child_ID = 0;
        std::string Name;
        std::string DisplayImage;  // art file
    };
    struct FoodComponent {
        Food_Components_Type Type = Food_Components_Type::Stacking;
        std::int32_t Child_ID = 0;
        std::int32_t MaxSelect = 1;
        std::vector<Component> Item;
    };
    struct Item {
        std::int32_t FoodID = 0;
        std::string FoodName;
        std::string FoodDisplayIcons;  // art file
        FoodModelNode FoodModel;
        bool isTop = false;
        bool isCustom = false;
        std::int32_t Top_ChildCount = 0;
        Type FoodType = Type::Appetizer;
        bool Breakfast = false, Brunch = false, Lunch = false, Linner = false, Dinner = false, Supper = false;
        std::vector<FoodComponent> Food_Components;

        // The meal-time flag of meal time `time` (0 Breakfast … 5 Supper); false out of range.
        bool ServedAt(int time) const;
    };

    std::vector<Item> AllFoods;

    // The item at `id`, or nullptr when no food has it.
    const Item* Find(int id) const;

    // Reads the catalogue and checks it: ids in order, enough foods of every kind for every course, topics of
    // 3 to 5 options taking 1 to that many selections, the layered model's holders, slots and layers, layer
    // pictures of `database` and slots of the picture, art files in `artFolder`. A fault throws DataError
    // naming the file and the entry.
    static FoodScriptableObject Load(const std::filesystem::path& file, const FoodItemsDatabase& database,
                                     const std::filesystem::path& artFolder);
};

}  // namespace vellora
