#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace vellora {

// The earlier table of dishes: a tap on a food bounces it and then slides the table on to the next dish.
// Distances are in metres of that table (FoodMotion::CanvasUnitsPerMetre canvas units each).
class Selector : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> Dishes;  // the table moves the first four
    std::vector<engine::Ref<engine::Node>> foods;   // what a tap may pick: the objects tagged "food"
    engine::Vector2 jumpDirection{0.0f, 0.2f};
    engine::Vector2 tableMove{5.9f, 0.0f};
    float reducedScale = 0.5f;
    float tablemoveTime = 1.0f;
    float jumpPower = 0.5f;
    int numberOfJumps = 1;
    float jumpDuration = 0.3f;
    float scaletime = 0.3f;

    // A tap at `hit` (the node under the pointer, or null): a food there, or a food holding it, bounces.
    void Tapped(engine::Node* hit);
    // Moves the first four dishes back by four table moves at once.
    void ResetTable();

protected:
    void Update() override;

private:
    engine::Routine Bounce(engine::Ref<engine::Node> food);
    engine::Routine TableMove();
    void Jump(engine::Node& food, engine::Vector2 from, engine::Vector2 to);
};

}  // namespace vellora
