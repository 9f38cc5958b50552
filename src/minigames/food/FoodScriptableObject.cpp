/*
 * Reads the food catalogue and refuses data the game could not show. Each food is read field by
 * field, then its topics and options, then its layered model, which is built recursively and
 * compared with the topics. Once all foods are read, the catalogue is counted as a whole, so that
 * three foods can be offered. The picture database must be loaded first, because its size bounds
 * the picture positions in the layers. FoodModelView relies on these checks when it follows child
 * indexes untested.
 */
#include "minigames/food/FoodScriptableObject.h"

#include <array>

#include "core/data/DataFile.h"

namespace vellora {

namespace {

using Food = FoodScriptableObject;

// Serves both for parsing FoodType and as the list of kinds that Load counts, so a kind left out
// here could be neither read nor checked.
constexpr EnumName<Food::Type> TypeNames[] = {
    {Food::Type::Appetizer, "Appetizer"}, {Food::Type::Fruit, "Fruit"}, {Food::Type::Main, "Main"},
    {Food::Type::Dessert, "Dessert"},     {Food::Type::Drink, "Drink"},
};

constexpr EnumName<Food::Food_Components_Type> TopicNames[] = {
    {Food::Food_Components_Type::Stacking, "Stacking"}, {Food::Food_Components_Type::Topping, "Topping"},
    {Food::Food_Components_Type::Sauce, "Sauce"},       {Food::Food_Components_Type::Type, "Type"},
    {Food::Food_Components_Type::IceCream, "IceCream"}, {Food::Food_Components_Type::Fruit, "Fruit"},
    {Food::Food_Components_Type::Size, "Size"},         {Food::Food_Components_Type::Condiments, "Condiments"},
    {Food::Food_Components_Type::Flavor, "Flavor"},
};

// Positions are the meal-time numbers: they must match the cases of ServedAt and the flags array
// in Load.
constexpr std::array<const char*, 6> MealTimes{"Breakfast", "Brunch", "Lunch", "Linner", "Dinner", "Supper"};

// Exactly two numbers are demanded, which makes the two index reads below valid.
engine::Vector2 ReadVector(DataReader& entry, std::string_view key) {
    const auto values = entry.Array(key, [](DataReader& value) { return value.AsFloat(); }, 2, 2);
    return {values[0], values[1]};
}

// Reads a node and, through itself, everything below it. A node without "layer" has no picture,
// and one without "children" gets an empty list, which ends the recursion.
FoodModelNode ReadNode(DataReader& entry, const FoodItemsDatabase& database) {
    FoodModelNode node;
    node.name = entry.String("name");
    node.self = entry.OptionalObject("layer", [&](DataReader& layer) {
        FoodImageSelfData self;
        // The upper bound is the last picture's position: with 40 pictures, 0 to 39 pass.
        // FoodModelView::Place indexes the list with it unchecked.
        self.MyID = layer.Int("MyID", 0, static_cast<int>(database.FoodItemsDatas.size()) - 1);
        self.MyCanvas = ReadVector(layer, "MyCanvas");
        self.MyAncher_Min = ReadVector(layer, "MyAncher_Min");
        self.MyAncher_Max = ReadVector(layer, "MyAncher_Max");
        self.LayerOrder = layer.Int("LayerOrder", 0, Food::PictureSlots - 1);
        return self;
    });
    node.children =
        entry.OptionalArray("children", [&](DataReader& child) { return ReadNode(child, database); }).value_or(
            std::vector<FoodModelNode>{});
    return node;
}

std::string ArtFile(DataReader& entry, std::string_view key, const std::filesystem::path& artFolder) {
    std::string file = entry.String(key);
    if (!std::filesystem::is_regular_file(artFolder / file)) {
        entry.Fail(key, "no art file " + (artFolder / file).string());
    }
    return file;
}

// The layered model must hold what the game shows and the picture draws.
void CheckModel(DataReader& entry, const Food::Item& item) {
    const FoodModelNode& root = item.FoodModel;
    // A fruit is one picture with nothing to choose, so its root must be a layer, and the topic
    // checks further down do not apply to it.
    if (item.FoodType == Food::Type::Fruit) {
        if (!root.self) entry.Fail("FoodModel", "a fruit's model is one layer, and its root has none");
        if (!item.Food_Components.empty()) entry.Fail("Food_Components", "a fruit has no topics");
        return;
    }
    if (item.Food_Components.empty()) entry.Fail("Food_Components", "only a fruit has no topics");
    if (item.isTop && !root.Child(item.Top_ChildCount)) {
        entry.Fail("Top_ChildCount", "the model has no child " + std::to_string(item.Top_ChildCount));
    }
    for (std::size_t t = 0; t < item.Food_Components.size(); ++t) {
        const auto& topic = item.Food_Components[t];
        const std::string where = "Food_Components[" + std::to_string(t) + "]";
        const FoodModelNode* holder = root.Child(topic.Child_ID);
        // The following checks dereference holder, so they depend on Fail throwing here.
        if (!holder) entry.Fail("FoodModel", where + ": no holder at child " + std::to_string(topic.Child_ID));
        // A picture on the holder would stay visible whatever is chosen, since building the model
        // hides the options but not their holder.
        if (holder->self) entry.Fail("FoodModel", where + ": the holder " + holder->name + " is drawn as a layer");
        // Slot k shows the k-th selection, so MaxSelect 3 needs at least three slots; spare slots
        // are accepted.
        if (static_cast<int>(holder->children.size()) < topic.MaxSelect) {
            entry.Fail("FoodModel", where + ": " + holder->name + " holds fewer slots than MaxSelect");
        }
        for (const auto& slot : holder->children) {
            // An option's index is also its layer's index in every slot, so the counts must be
            // equal: five options need five children in each slot.
            if (slot.children.size() != topic.Item.size()) {
                entry.Fail("FoodModel", where + ": slot " + slot.name + " holds no layer for every option");
            }
            for (const auto& option : slot.children) {
                // A drink's option must carry a picture itself, being the node that gets the sip
                // animator; other foods' options must have children to draw.
                const bool drawn = item.FoodType == Food::Type::Drink ? option.self.has_value()
                                                                      : !option.children.empty();
                bool layers = true;
                // Each child of an option must have a picture. With no children this stays true,
                // which suits a drink whose option is a single layer.
                for (const auto& layer : option.children) layers = layers && layer.self.has_value();
                if (!drawn || !layers) {
                    entry.Fail("FoodModel", where + ": option " + slot.name + "/" + option.name + " draws nothing");
                }
            }
        }
    }
}

}  // namespace

std::string FoodScriptableObject::TopicName(Food_Components_Type type) {
    for (const auto& name : TopicNames) {
        if (name.value == type) return std::string(name.name);
    }
    // Reached for a value missing from TopicNames, giving an empty name instead of an error.
    return {};
}

bool FoodScriptableObject::Item::ServedAt(int time) const {
    switch (time) {
        case 0: return Breakfast;
        case 1: return Brunch;
        case 2: return Lunch;
        case 3: return Linner;
        case 4: return Dinner;
        case 5: return Supper;
        default: return false;
    }
}

// Looks the food up by position, which works because Load insists that FoodID equals the position.
// A negative id or one past the end gives nullptr.
const FoodScriptableObject::Item* FoodScriptableObject::Find(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < AllFoods.size() ? &AllFoods[id] : nullptr;
}

FoodScriptableObject FoodScriptableObject::Load(const std::filesystem::path& file, const FoodItemsDatabase& database,
                                                const std::filesystem::path& artFolder) {
    return DataFile::Load(file, [&](DataReader& root) {
        FoodScriptableObject catalogue;
        int index = 0;
        catalogue.AllFoods = root.Array("AllFoods", [&](DataReader& entry) {
            Item item;
            item.FoodID = entry.Int("FoodID");
            // The counter advances with each food read, so the third entry must have FoodID 2; a
            // gap, duplicate or reordering stops the load.
            if (item.FoodID != index++) entry.Fail("FoodID", "is not the food's position in AllFoods");
            item.FoodName = entry.String("FoodName");
            item.FoodDisplayIcons = ArtFile(entry, "FoodDisplayIcons", artFolder);
            item.isTop = entry.Bool("isTop");
            item.isCustom = entry.Bool("isCustom");
            item.Top_ChildCount = entry.Int("Top_ChildCount", 0);
            item.FoodType = entry.EnumByName("FoodType", TypeNames);
            // Parallel to MealTimes: at t = 3 the value of "Linner" goes into item.Linner.
            // Reordering one list alone would file foods under the wrong meal.
            bool* flags[] = {&item.Breakfast, &item.Brunch, &item.Lunch, &item.Linner, &item.Dinner, &item.Supper};
            for (std::size_t t = 0; t < MealTimes.size(); ++t) *flags[t] = entry.Bool(MealTimes[t]);
            item.Food_Components = entry.Array("Food_Components", [&](DataReader& topic) {
                FoodComponent component;
                component.Type = topic.EnumByName("Type", TopicNames);
                component.Child_ID = topic.Int("Child_ID", 0);
                component.Item = topic.Array("Item", [&](DataReader& option) {
                    return Component{option.Int("Child_ID"), option.String("Name"),
                                     ArtFile(option, "DisplayImage", artFolder)};
                }, MinOptions, MaxOptions);
                // Read after the options because their number is its upper limit: with four
                // options, 1 to 4 are accepted.
                component.MaxSelect = topic.Int("MaxSelect", 1, static_cast<int>(component.Item.size()));
                return component;
            });
            item.FoodModel = entry.Object("FoodModel", [&](DataReader& model) { return ReadNode(model, database); });
            // Comes last, since it compares the model with the type, top piece and topics read
            // above.
            CheckModel(entry, item);
            return item;
        });
        // Every course of every meal time offers three foods: the first the appetizers of its time, the others
        // every food of their kind.
        for (std::size_t t = 0; t < MealTimes.size(); ++t) {
            int served = 0;
            // The condition adds 1 or 0, so an appetizer counts once for each meal time it is
            // flagged for. Two appetizers at Brunch would fail the load even if Lunch had ten.
            for (const auto& item : catalogue.AllFoods) served += item.FoodType == Type::Appetizer && item.ServedAt(static_cast<int>(t));
            if (served < Offered) root.Fail("AllFoods", "fewer than three appetizers for " + std::string(MealTimes[t]));
        }
        for (const auto& kind : TypeNames) {
            int count = 0;
            // Meal-time flags are ignored here, unlike in the appetizer count above.
            for (const auto& item : catalogue.AllFoods) count += item.FoodType == kind.value;
            if (count < Offered) root.Fail("AllFoods", "fewer than three foods of kind " + std::string(kind.name));
        }
        return catalogue;
    });
}

}  // namespace vellora
