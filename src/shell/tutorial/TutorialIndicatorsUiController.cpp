/*
 * Shows one pointing finger for a tutorial step and makes it bounce. ShowIndicator picks the
 * finger by direction, moves it into its parent, places it and starts Animate, which works out
 * each frame's offset from BounceOf and PingPong. Places are passed around as pivot points:
 * PivotPoint reads one, PutPivotAt turns it back into an anchored position. animationRoutine holds
 * the handle of the latest bounce, which StopAnimation ends when the tutorial's task changes or
 * before another bounce begins.
 */
#include "shell/tutorial/TutorialIndicatorsUiController.h"

#include <cmath>

#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {

// The loops over the fingers run through this list, so a new direction needs an entry here as well
// as a case in BounceOf and FingerOf.
constexpr TutorialIndicatorDirection AllDirections[] = {
    TutorialIndicatorDirection::Up,   TutorialIndicatorDirection::UpAndRight,  TutorialIndicatorDirection::Right,
    TutorialIndicatorDirection::DownAndRight, TutorialIndicatorDirection::Down, TutorialIndicatorDirection::DownAndLeft,
    TutorialIndicatorDirection::Left, TutorialIndicatorDirection::UpAndLeft,
};

// How a finger of one direction bounces: the amplitudes along x and y and the sign of the x movement. A
// negative amplitude holds that axis still at twice its value.
struct Bounce {
    float ax;
    float ay;
    float s;
};

Bounce BounceOf(TutorialIndicatorDirection direction) {
    switch (direction) {
    case TutorialIndicatorDirection::Up:
        return {0.1f, 60.0f, -1.0f};
    case TutorialIndicatorDirection::UpAndRight:
        // With -50, Repeat gets a length of -100 and returns either 0 or -100; both lie 50 away
        // from -50, so PingPong gives -50 - 50 = -100 whatever the counter.
        return {-50.0f, -50.0f, 1.0f};
    case TutorialIndicatorDirection::Right:
        return {60.0f, 0.1f, -1.0f};
    case TutorialIndicatorDirection::DownAndRight:
        return {50.0f, 50.0f, -1.0f};
    case TutorialIndicatorDirection::Down:
        return {0.1f, 60.0f, 1.0f};
    case TutorialIndicatorDirection::DownAndLeft:
        return {50.0f, 50.0f, 1.0f};
    case TutorialIndicatorDirection::Left:
        return {60.0f, 0.1f, 1.0f};
    case TutorialIndicatorDirection::UpAndLeft:
        return {50.0f, -50.0f, -1.0f};
    }
    // An out-of-range direction gets no finger from FingerOf, so ShowIndicator returns before it
    // would start a bounce with these zeros.
    return {0.0f, 0.0f, 1.0f};
}

// t wrapped into 0..length, clamped with the lower bound first (so a negative length gives the length).
float Repeat(float t, float length) {
    // `length` must not be zero, as t is divided by it. With length 120, t = 130 gives 130 - 1 *
    // 120 = 10.
    float value = t - std::floor(t / length) * length;
    if (value < 0.0f) return 0.0f;
    if (value > length) return length;
    return value;
}

// Runs from 0 up to `length` and back with period 2·length.
float PingPong(float t, float length) { return length - std::fabs(Repeat(t, length * 2.0f) - length); }

// The point of `node`'s anchors in its parent, from which its anchored position counts, before the offset.
engine::Vector2 AnchorReference(const engine::Node& node, const engine::Rect& parent) {
    const engine::RectTransform& rect = node.Rect();
    // In a parent that starts at x = 0 and is 800 wide, anchors 0 and 1 with pivot 0.5 give 400.
    // When both anchors coincide the pivot has no effect.
    return {parent.x + parent.width * (rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x),
            parent.y + parent.height * (rect.anchorMin.y + (rect.anchorMax.y - rect.anchorMin.y) * rect.pivot.y)};
}

// Puts `node`'s pivot at `point` (unscaled screen units).
void PutPivotAt(engine::Node& node, engine::Vector2 point) {
    // The node must already sit in its final parent, because the reference is taken from that
    // parent's rect.
    const engine::Vector2 reference = AnchorReference(node, node.Parent()->LocalRect());
    node.Rect().anchoredPosition = {point.x - reference.x, point.y - reference.y};
}

engine::Vector2 PivotPoint(const engine::Node& node) {
    const engine::Rect rect = node.LocalRect();
    const engine::Vector2 pivot = node.Rect().pivot;
    return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}

void MoveKeepingPlace(engine::Node& node, engine::Node& parent) {
    if (node.Parent() == &parent) return;
    // Read before SetParent, because an anchored position counts from the parent: a pivot at x =
    // 300 needs 50 under a parent whose reference is 250.
    const engine::Vector2 place = PivotPoint(node);
    node.SetParent(parent);
    PutPivotAt(node, place);
}

}  // namespace

void TutorialIndicatorsUiController::Start() {
    if (TutorialController* controller = TutorialController::Instance()) {
        taskChanged_ = controller->TaskChanged.Subscribe(
            [this](TutorialController&, const TutorialTask&) { StopAnimation(); });
    }
}

engine::Node* TutorialIndicatorsUiController::FingerOf(TutorialIndicatorDirection direction) const {
    switch (direction) {
    case TutorialIndicatorDirection::Up:
        return fingers.FingerUp.Get();
    case TutorialIndicatorDirection::UpAndRight:
        return fingers.FingerUpRight.Get();
    case TutorialIndicatorDirection::Right:
        return fingers.FingerRight.Get();
    case TutorialIndicatorDirection::DownAndRight:
        return fingers.FingerDownRight.Get();
    case TutorialIndicatorDirection::Down:
        return fingers.FingerDown.Get();
    case TutorialIndicatorDirection::DownAndLeft:
        return fingers.FingerDownLeft.Get();
    case TutorialIndicatorDirection::Left:
        return fingers.FingerLeft.Get();
    case TutorialIndicatorDirection::UpAndLeft:
        return fingers.FingerUpLeft.Get();
    }
    return nullptr;
}

void TutorialIndicatorsUiController::ShowIndicator(TutorialIndicatorType type, TutorialIndicatorDirection direction,
                                                   engine::Vector2 position, engine::Node* anchor) {
    const bool finger = type == TutorialIndicatorType::Finger;
    for (TutorialIndicatorDirection each : AllDirections) {
        if (engine::Node* node = FingerOf(each)) node->SetActive(finger && each == direction);
    }
    engine::Node* shown = finger ? FingerOf(direction) : nullptr;
    engine::Node* parent = anchor ? anchor : fingersParentRectTransform.Get();
    if (!shown || !parent) return;

    shown->SetActive(false);
    MoveKeepingPlace(*shown, *parent);
    if (position == engine::Vector2{}) {
        shown->Rect().anchoredPosition = {};
    } else {
        // A parent pivot at (400, 300) and a position of (20, -10) put the finger's pivot at (420,
        // 290).
        const engine::Vector2 pivot = PivotPoint(*parent);
        PutPivotAt(*shown, {pivot.x + position.x, pivot.y + position.y});
    }
    // Two bounces at once would both write the anchored position. The finger has to be placed by
    // now, since Animate takes its position as the start.
    StopAnimation();
    animationRoutine = StartRoutine(Animate(engine::Ref<engine::Node>(shown), direction));
}

void TutorialIndicatorsUiController::ResetTransform() {
    engine::Node* home = fingersParentRectTransform.Get();
    if (!home) return;
    for (TutorialIndicatorDirection each : AllDirections) {
        if (engine::Node* node = FingerOf(each)) {
            node->SetActive(false);
            MoveKeepingPlace(*node, *home);
        }
    }
}

void TutorialIndicatorsUiController::StopAnimation() {
    StopRoutine(animationRoutine);
    animationRoutine = 0;
}

engine::Routine TutorialIndicatorsUiController::Animate(engine::Ref<engine::Node> finger,
                                                        TutorialIndicatorDirection direction) {
    const Bounce bounce = BounceOf(direction);
    const engine::Vector2 start = finger->Rect().anchoredPosition;
    co_await engine::WaitForSeconds{0.1f};
    // The node may have been destroyed during the wait, so the reference is tested again after
    // each suspension.
    if (!finger) co_return;
    finger->SetActive(true);
    // The bounce moves on by the frame, not by the second.
    float counter = 1.0f;
    while (finger) {
        counter += 1.5f;
        // The offset is added to the fixed start, so it does not build up. For Right the first
        // frame has counter 2.5 and x = start.x - 2.5; the turn comes near 60, and a full swing
        // takes 120 / 1.5 = 80 frames.
        finger->Rect().anchoredPosition = {start.x + bounce.s * PingPong(counter, bounce.ax),
                                           start.y + PingPong(counter, bounce.ay)};
        co_await engine::NextFrame{};
    }
}

}  // namespace vellora
