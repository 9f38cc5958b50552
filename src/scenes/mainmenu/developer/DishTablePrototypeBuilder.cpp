/*
 * Builds a table page from a hint, a masked stage with four plates in a row and a reset button.
 * The Selector on the stage is created before the plates, because its tableMove decides how far
 * apart they stand. Each plate and its food are then handed to that Selector, and the button calls
 * ResetTable on it.
 */
#include "scenes/mainmenu/developer/DishTablePrototypeBuilder.h"

#include <array>
#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "prototypes/FoodMotion.h"
#include "prototypes/Selector.h"
#include "scenes/common/UiFactory.h"

namespace vellora {
namespace {

constexpr const char* TableArt = "prototypes/dish-table.svg";
constexpr const char* PlateArt = "food/plate.svg";
constexpr std::array<const char*, 4> Foods{"food/icons/pancakes.svg", "food/icons/pizza.svg",
                                           "food/icons/sushi.svg", "food/icons/cupcake.svg"};
constexpr float StageHeight = 420.0f;
constexpr float PlateSize = 220.0f;
constexpr float FoodSize = 140.0f;

}  // namespace

void DishTablePrototypeBuilder::Build(engine::Node& content) {
    const Theme& look = Theme::Current();
    UiFactory::Label(content.AddChild("Hint"), "Tap a food", TextStyle::Body, look.card.textColor);
    engine::Node& stage = content.AddChild("Table");
    UiFactory::Sized(stage, -1.0f, StageHeight);
    stage.AddComponent<engine::RectMask>();
    engine::Node& top = UiFactory::Pinned(stage, "Top", {0.5f, 0.3f}, {540.0f, 200.0f});
    top.AddComponent<engine::Image>().SetArtFile(TableArt);
    auto& selector = stage.AddComponent<Selector>();
    // One dish in the middle, the next ones a table move apart to its right.
    const float apart = selector.tableMove.x * FoodMotion::CanvasUnitsPerMetre;
    // The offset grows with d: dish 0 stays at the anchor, dish 1 is one table move away and dish
    // 3 three.
    for (std::size_t d = 0; d < Foods.size(); ++d) {
        engine::Node& dish = UiFactory::Pinned(stage, "Dish" + std::to_string(d), {0.5f, 0.45f}, {PlateSize, PlateSize},
                                               {apart * static_cast<float>(d), 0.0f});
        dish.AddComponent<engine::Image>().SetArtFile(PlateArt);
        engine::Node& food = UiFactory::Pinned(dish, "Food", {0.5f, 0.5f}, {FoodSize, FoodSize});
        food.AddComponent<engine::Image>().SetArtFile(Foods[d]);
        // Both lists are filled in the same pass, so foods[d] is the food lying on Dishes[d];
        // adding to one alone would shift the pairs.
        selector.Dishes.emplace_back(&dish);
        selector.foods.emplace_back(&food);
    }
    // The listener captures the selector by reference, so it must not run after that component is
    // gone; Guard is given the component for this.
    UiFactory::Button(content.AddChild("Reset"), ButtonKind::Secondary, "Reset table")
        .onClick.AddListener(engine::Guard(selector, [&selector] { selector.ResetTable(); }));
}

}  // namespace vellora
