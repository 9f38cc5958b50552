#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace vellora {

class FoodGameManager;

// A slot of the option carousel: the option it shows, handed to the food game when the slot comes to the front.
class RadialItemHandler : public engine::Component {
public:
    std::int32_t MyIndex = 0;
    engine::Ref<FoodGameManager> Manager;

    void SetMe();
};

}  // namespace vellora
