/*
 * Builds the still picture of the food table inside a given holder and prepares the manager that
 * draws into it. The table art comes first, then the plates, then one group of hidden picture
 * slots per course on the same spots, so the food lies over its plate. The manager receives the
 * food data and pointers to the three groups.
 */
#include "scenes/mainmenu/panels/FoodTableImageBuilder.h"

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "minigames/food/FoodDisplayImageManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

// Where the courses stand on the table, as fractions of the picture: two plates in front, the third behind.
struct Spot {
    engine::Vector2 min;
    engine::Vector2 max;
};
constexpr std::array<Spot, 3> Spots{{{{0.04f, 0.08f}, {0.48f, 0.56f}}, {{0.52f, 0.08f}, {0.96f, 0.56f}},
                                     {{0.30f, 0.46f}, {0.70f, 0.92f}}}};

// With a zero sizeDelta the node is exactly the area between its anchors and scales with the
// holder: on one 200 wide, the first spot runs from 8 to 96.
engine::Node& Area(engine::Node& parent, const std::string& name, const Spot& spot) {
    engine::Node& node = parent.AddChild(name);
    engine::RectTransform& rect = node.Rect();
    rect.anchorMin = spot.min;
    rect.anchorMax = spot.max;
    rect.sizeDelta = {0.0f, 0.0f};
    return node;
}

}  // namespace

FoodDisplayImageManager& FoodTableImageBuilder::Build(engine::Node& holder) {
    auto& table = holder.AddComponent<FoodDisplayImageManager>();
    const FoodGameAssets& food = GameDataAssets::Food();
    table.foodScriptableObject = &food.catalogue;
    table.foodImageDatabase = &food.pictures;
    UiFactory::Fill(holder, "Table").AddComponent<engine::Image>().SetArtFile(FoodGameAssets::TableArt);
    for (std::size_t c = 0; c < Spots.size(); ++c) {
        engine::Node& plate = Area(holder, "Plate" + std::to_string(c + 1), Spots[c]);
        plate.AddComponent<engine::Image>().SetArtFile(FoodGameAssets::PlateArt);
        // Plate names count from 1 but courses from 0, so plate3 belongs with Course2.
        if (c == 2) table.plate3 = &plate;
    }
    for (std::size_t c = 0; c < Spots.size(); ++c) {
        engine::Node& course = Area(holder, "Course" + std::to_string(c), Spots[c]);
        for (int s = 0; s < FoodScriptableObject::PictureSlots; ++s) {
            engine::Node& slot = course.AddChild("Slot" + std::to_string(s));
            // The slots have no art yet and stay inactive until a meal is drawn.
            slot.AddComponent<engine::Image>().SetRaycastTarget(false);
            slot.SetActive(false);
        }
        table.parentFoodImages[c] = &course;
    }
    return table;
}

}  // namespace vellora
