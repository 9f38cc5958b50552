/*
 * Redraws the food table picture from a post's meal by switching on and filling image slots that
 * already exist under each course's holder. A draw first blanks the slots, then resolves each
 * course's food and toppings in the catalogue's model tree, and ends in DrawLayer, which copies
 * one layer into one slot. Ids that lead nowhere are gathered in a shared fault list and logged as
 * one line, while the remaining layers are still drawn.
 */
#include "minigames/food/FoodDisplayImageManager.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "minigames/food/FoodModelView.h"

namespace vellora {

namespace {

using Food = FoodScriptableObject;

}  // namespace

// Resets the slots to hidden, centred and without size. DrawLayer only switches slots on, so
// without this pass layers of the previously drawn post would show through the new one.
void FoodDisplayImageManager::Clear() {
    for (const auto& holder : parentFoodImages) {
        if (!holder) continue;
        for (const auto& slot : holder->Children()) {
            slot->SetActive(false);
            engine::RectTransform& rect = slot->Rect();
            rect.sizeDelta = {0.0f, 0.0f};
            rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
            rect.anchoredPosition = {};
            rect.localScale = {1.0f, 1.0f};
        }
    }
}

void FoodDisplayImageManager::CreateFoodTableImage(const FoodPostData& postData) {
    Clear();
    _foodNumber = -1;
    if (plate3) plate3->SetActive(true);
    if (!foodScriptableObject || !foodImageDatabase) {
        engine::Log::Error("FoodDisplayImageManager: no food catalogue to draw with");
        return;
    }
    std::vector<std::string> faults;
    for (int c = 0; c < 3; ++c) DrawCourse(c, postData.selectedFoods[static_cast<std::size_t>(c)], faults);
    if (!faults.empty()) {
        std::string joined;
        for (const auto& fault : faults) joined += (joined.empty() ? "" : "; ") + fault;
        engine::Log::Error("FoodDisplayImageManager: left out of the picture: " + joined);
    }
}

void FoodDisplayImageManager::DrawCourse(int course, const SelectedFoodData& selected, std::vector<std::string>& faults) {
    _foodNumber = course;
    const Food::Item* food = foodScriptableObject->Find(selected.id);
    const std::string where = "course " + std::to_string(course);
    if (!food) {
        faults.push_back(where + ": no food " + std::to_string(selected.id));
        return;
    }
    const FoodModelNode& root = food->FoodModel;
    // A fruit carries its picture on the root of its model, so one layer completes the course and
    // its toppings are not read.
    if (food->FoodType == Food::Type::Fruit) {
        DrawLayer(course, root, faults);
        return;
    }
    const bool drink = food->FoodType == Food::Type::Drink;
    if (drink && plate3) plate3->SetActive(false);
    if (!drink) {
        // Children with picture data of their own are drawn whatever the player chose. The chosen
        // options are found separately, through the toppings below.
        for (const auto& child : root.children) {
            if (child.self) DrawLayer(course, child, faults);
        }
    }
    for (const auto& topping : selected.toppings) {
        const FoodModelNode* holder = root.Child(topping.toppingId);
        if (!holder) {
            faults.push_back(where + ": no topic " + std::to_string(topping.toppingId));
            continue;
        }
        // The position in childIds is the slot and the value is the option in it: childIds {2, 0}
        // takes option 2 of slot 0 and option 0 of slot 1.
        for (std::size_t j = 0; j < topping.childIds.size(); ++j) {
            const FoodModelNode* slot = holder->Child(static_cast<int>(j));
            const FoodModelNode* option = slot ? slot->Child(topping.childIds[j]) : nullptr;
            if (!option) {
                faults.push_back(where + ": no slot " + std::to_string(j) + " option " +
                                 std::to_string(topping.childIds[j]) + " in topic " + std::to_string(topping.toppingId));
                continue;
            }
            // A drink's option is itself the layer to draw, while an option of another food is a
            // group whose children are the layers.
            if (drink) {
                DrawLayer(course, *option, faults);
            } else {
                for (const auto& layer : option->children) DrawLayer(course, layer, faults);
            }
        }
    }
}

void FoodDisplayImageManager::DrawLayer(int course, const FoodModelNode& layer, std::vector<std::string>& faults) {
    engine::Node* holder = parentFoodImages[static_cast<std::size_t>(course)].Get();
    if (!layer.self || !holder) return;
    const FoodImageSelfData& self = *layer.self;
    // MyID is an index into FoodItemsDatas, so with 40 pictures 0 to 39 pass. The negative test
    // comes first because the cast would turn -1 into a huge number.
    if (self.MyID < 0 || static_cast<std::size_t>(self.MyID) >= foodImageDatabase->FoodItemsDatas.size()) {
        faults.push_back("layer " + layer.name + ": no picture " + std::to_string(self.MyID));
        return;
    }
    engine::Node* slot = self.LayerOrder >= 0 ? holder->Child(static_cast<std::size_t>(self.LayerOrder)) : nullptr;
    if (!slot) {
        faults.push_back("layer " + layer.name + ": no slot " + std::to_string(self.LayerOrder));
        return;
    }
    slot->SetActive(true);
    slot->Rect().localScale = {1.0f, 1.0f};
    FoodModelView::Place(*slot, self, *foodImageDatabase);
}

}  // namespace vellora
