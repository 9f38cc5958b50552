#pragma once
#include "engine/Event.h"
#include "engine/Node.h"
#include "prototypes/TapStages.h"

namespace vellora {

// A food eaten in three bites: each bite hides one more stage of the food and shakes the plate; the last one
// sends the plate up in its jump and tells that the food is finished.
class Bite : public TapStages {
public:
    engine::Ref<engine::Node> foodBite1, foodBite2, foodBite3;
    engine::Ref<engine::Node> plate;
    engine::Ref<engine::Node> Waper;  // a wrapper, hidden while the food is eaten; may be unset

    static inline engine::Event<> onFoodFinished;

protected:
    void Stage(int count) override;
    void Reset() override;

private:
    engine::Routine Fly();
};

}  // namespace vellora
