#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class UploadImagePanelManager;
class VLNavigationSystem;

// The food table game (view "FoodGamePanel"): a page whose header's back button starts the meal afresh and
// whose "CloseButton" returns to the hub keeping it, over four screens in "Content": "MealTimes" (buttons
// "Breakfast" … "Supper"), "Offer" ("Heading", "Foodbtn0" … "Foodbtn2"), "Customise" ("FoodName", "Food",
// "Topic", "Counter", the ring "Carousel/Slot0" … "Slot4", "Previous", "Next", "RemoveAllBtn", "addButton",
// "ContinueBtn") and "Table" (plates "Touch_Food1", "Touch_Food2", "Touch_Drink", "EatingFinishBtn").
// FoodGameManager sits on the page; StartTutorialMeal opens it on the tutorial meal once shown.
class FoodGamePanelBuilder {
public:
    // The page's node (its FoodGameManager: GetComponent<FoodGameManager>()).
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Gives the compose panel, and the queue, the food game's results and the food table picture; the text
    // side (FoodGameDataManager) goes on the navigation's node, so it lives as long as the menu.
    static void Connect(VLNavigationSystem& navigation, UploadImagePanelManager& compose);
};

}  // namespace vellora
