#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "minigames/food/FoodGameOutput.h"
#include "minigames/food/FoodScriptableObject.h"

namespace vellora {

class FoodGameManager;

// A plate on the food table: a tap eats it (a drink on the plate "Touch_Drink" is sipped once), and a second
// later the game checks whether the meal is eaten.
class EatingAnimationManager : public engine::Component {
public:
    static constexpr const char* DrinkPlate = "Touch_Drink";
    static constexpr const char* ClickParameter = "Click";
    static constexpr int Eaten = 3;
    static constexpr int Sipped = 1;
    static constexpr float CheckDelay = 1.0f;

    const FoodGameOutput* _output = nullptr;
    const FoodScriptableObject* AllFoods = nullptr;
    engine::Ref<FoodGameManager> DataFlow;
    std::int32_t ClickCount = 0;
    engine::Ref<engine::Animator> FoodObject;
    // The table places; the third holds the third course's food as its first child.
    std::array<engine::Ref<engine::Node>, 3> FoodModels;
    bool isDrink = false;

    void FoodBite();

protected:
    void Start() override;

private:
    engine::Routine CheckLater();
};

}  // namespace vellora
