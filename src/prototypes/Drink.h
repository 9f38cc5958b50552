#pragma once
#include "engine/Event.h"
#include "engine/Node.h"
#include "prototypes/TapStages.h"

namespace vellora {

// A drink drunk in three sips: each sip shows the next, emptier glass; the last one shows what is left and
// tells that the drink is finished.
class Drink : public TapStages {
public:
    engine::Ref<engine::Node> foodDrink1, foodDrink2, foodDrink3;
    engine::Ref<engine::Node> Waste;  // shown once the glass is empty; may be unset

    static inline engine::Event<> onConsumedDrink;

protected:
    void Stage(int count) override;
    void Reset() override;
};

}  // namespace vellora
