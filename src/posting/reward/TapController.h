#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace vellora {

// The tap-gesture hint over a button of the reward screen: made once from `hintTemplate`, then moved under
// whichever node it should point at. A tap on what it points at dismisses it.
class TapController : public engine::Component {
public:
    // Seconds a hint that already exists waits before it moves.
    static constexpr float MoveDelay = 0.3f;
    // Seconds every placement lasts beyond its extra delay.
    static constexpr float SettleTime = 0.15f;

    engine::Ref<engine::Node> hintTemplate;

    // A routine for the caller to start: makes the hint under `parent` with `rotation` (degrees in the screen
    // plane), or moves the existing one there after MoveDelay keeping its rotation; sizes it `width` × `height`;
    // then waits `extraDelay` + SettleTime.
    engine::Routine Create(engine::Node& parent, float rotation, float height, float width, float extraDelay);
    // Hides the hint when there is one.
    void DisableIfNotNull();
    // The player tapped what the hint points at: the hint has done its work and goes.
    void TapClicked();
    // The hint is turned by half a turn in the screen plane; false without a hint.
    bool IsImageUpsideDown() const;
    // The hint, once made.
    engine::Node* Hint() const { return hint_.Get(); }

private:
    engine::Ref<engine::Node> hint_;
};

}  // namespace vellora
