#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/tutorial/TutorialTask.h"

namespace vellora {

// The eight pointing fingers of the tutorial overlay. One finger at a time shows, on the hotspot or at a place
// of the screen, and bounces along its direction until the task changes.
//
// A finger's place is its pivot's offset from the pivot of the node it sits in, in canvas units (its local
// position): from the hotspot when it sits on it, from the middle of the fingers' home node otherwise.
class TutorialIndicatorsUiController : public engine::Component {
public:
    struct Fingers {
        engine::Ref<engine::Node> FingerRight;
        engine::Ref<engine::Node> FingerUpRight;
        engine::Ref<engine::Node> FingerUp;
        engine::Ref<engine::Node> FingerUpLeft;
        engine::Ref<engine::Node> FingerLeft;
        engine::Ref<engine::Node> FingerDownLeft;
        engine::Ref<engine::Node> FingerDown;
        engine::Ref<engine::Node> FingerDownRight;
    };

    Fingers fingers;
    // The node the fingers live in when they do not sit on a hotspot.
    engine::Ref<engine::Node> fingersParentRectTransform;

    // Shows the finger of (type, direction) alone (none for None): it moves into `anchor` (null: its home
    // node), keeping its place on the screen, then takes `position` as its local position, or sits on the
    // anchor point when `position` is (0, 0); 0.1 s later it shows and starts bouncing.
    void ShowIndicator(TutorialIndicatorType type, TutorialIndicatorDirection direction, engine::Vector2 position,
                       engine::Node* anchor);
    // Hides every finger and takes each one back to its home node, keeping its place on the screen.
    void ResetTransform();

protected:
    // Follows the scene's tutorial controller: a new task stops the running animation, leaving the finger
    // where it is.
    void Start() override;

private:
    engine::Node* FingerOf(TutorialIndicatorDirection direction) const;
    engine::Routine Animate(engine::Ref<engine::Node> finger, TutorialIndicatorDirection direction);
    void StopAnimation();

    engine::RoutineHandle animationRoutine = 0;
    engine::Subscription taskChanged_;
};

}  // namespace vellora
