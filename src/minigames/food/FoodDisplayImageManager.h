#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "minigames/contracts/FoodTableDrawer.h"
#include "minigames/food/FoodItemsDatabase.h"
#include "minigames/food/FoodScriptableObject.h"

namespace vellora {

// The food table picture of a food post, drawn from the post's meal alone: each course's layers copied into
// the fixed picture slots of its holder. The meal may come from another player, so whatever in it the
// catalogue lacks is left out (and logged); the rest is drawn.
class FoodDisplayImageManager : public FoodTableDrawer {
public:
    // Each holds FoodScriptableObject::PictureSlots image slots, addressed by child position.
    std::array<engine::Ref<engine::Node>, 3> parentFoodImages;
    engine::Ref<engine::Node> plate3;
    const FoodScriptableObject* foodScriptableObject = nullptr;
    const FoodItemsDatabase* foodImageDatabase = nullptr;

    void CreateFoodTableImage(const FoodPostData& postData) override;

private:
    void Clear();
    void DrawCourse(int course, const SelectedFoodData& selected, std::vector<std::string>& faults);
    void DrawLayer(int course, const FoodModelNode& layer, std::vector<std::string>& faults);

    int _foodNumber = -1;
};

}  // namespace vellora
