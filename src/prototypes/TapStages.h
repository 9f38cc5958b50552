#pragma once
#include "engine/Component.h"
#include "engine/Node.h"

namespace vellora {

// Something on the food table used up in three taps: a tap, while taps are taken, shows its next stage and
// squashes it, and taps are taken again `delay` seconds later. A tap after the last stage changes nothing but
// still waits out the delay.
class TapStages : public engine::Component {
public:
    static constexpr int Stages = 3;

    int _count = 0;  // taps taken, up to Stages
    bool _canPlay = false;
    float delay = 0.5f;

    // A tap on the object.
    void OnTap();

protected:
    void Start() override;
    // Shows the look after tap number `count` + 1 (0, 1 or 2); `count` is Stages once used up.
    virtual void Stage(int count) = 0;
    // The look before the first tap.
    virtual void Reset() = 0;
    static void Show(const engine::Ref<engine::Node>& node, bool shown) {
        if (node) node->SetActive(shown);
    }

private:
    engine::Routine TakeTapsLater();
};

}  // namespace vellora
