/*
 * Turns a food's model tree into a node tree and sets its starting visibility. Nodes are made
 * recursively in model order, pictures are put on those that are layers, and afterwards the option
 * layers and the top piece are hidden. The child indexes stored in the catalogue are then used on
 * the nodes, so the two trees must keep the same shape.
 */
#include "minigames/food/FoodModelView.h"

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace vellora {

namespace {

using Food = FoodScriptableObject;

constexpr float SipLength = 0.6f;
constexpr float EmptyAlpha = 0.25f;

engine::Node& MakeNode(engine::Node& parent, const FoodModelNode& model, const FoodItemsDatabase& pictures) {
    engine::Node& node = parent.AddChild(model.name);
    node.Rect().Stretch();
    if (model.self) FoodModelView::Place(node, *model.self, pictures);
    for (const auto& child : model.children) MakeNode(node, child, pictures);
    return node;
}

// Gives the layer two states of equal length, full and faded to a quarter alpha; setting "Click"
// to 1 moves it to the faded one.
void AddSip(engine::Node& layer) {
    layer.AddComponent<engine::CanvasGroup>();
    auto& animator = layer.AddComponent<engine::Animator>();
    engine::AnimatorState full;
    full.length = SipLength;
    full.alpha = 1.0f;
    animator.AddState("Full", full);
    engine::AnimatorState sipped = full;
    sipped.alpha = EmptyAlpha;
    animator.AddState(FoodModelView::SipState, sipped);
    animator.AddIntegerTransition("Click", 1, FoodModelView::SipState);
}

}  // namespace

void FoodModelView::Place(engine::Node& node, const FoodImageSelfData& self, const FoodItemsDatabase& pictures) {
    auto* image = node.GetComponent<engine::Image>();
    // Reuses an image already on the node, so a node can be given another layer's picture by a
    // second call.
    if (!image) image = &node.AddComponent<engine::Image>();
    image->SetArtFile(pictures.FoodItemsDatas[static_cast<std::size_t>(self.MyID)].Image);
    image->SetRaycastTarget(false);
    engine::RectTransform& rect = node.Rect();
    rect.anchoredPosition = {};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {self.MyCanvas.y, self.MyCanvas.x};
    rect.anchorMin = self.MyAncher_Min;
    rect.anchorMax = self.MyAncher_Max;
}

engine::Node& FoodModelView::Build(engine::Node& parent, const Food::Item& food, const FoodItemsDatabase& pictures) {
    engine::Node& root = MakeNode(parent, food.FoodModel, pictures);
    for (std::size_t t = 0; t < food.Food_Components.size(); ++t) {
        // Not tested for null: loading the catalogue has already refused a topic whose Child_ID
        // names no child of the root.
        engine::Node* holder = root.Child(static_cast<std::size_t>(food.Food_Components[t].Child_ID));
        for (const auto& slot : holder->Children()) {
            for (const auto& option : slot->Children()) {
                option->SetActive(false);
                if (t == 0 && food.FoodType == Food::Type::Drink) AddSip(*option);
            }
        }
    }
    if (food.isTop) root.Child(static_cast<std::size_t>(food.Top_ChildCount))->SetActive(false);
    return root;
}

}  // namespace vellora
