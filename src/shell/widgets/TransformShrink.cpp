/*
 * Slides a rectangle sideways between two stored positions. The first Shrink records the resting
 * position and works out the moved one; later calls reuse both, so repeated shrinking does not
 * push the panel further. Shrink and Expand both go through SlideTo, which replaces the running
 * slide.
 */
#include "shell/widgets/TransformShrink.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace vellora {
namespace {

// The node's own width in its parent's units, before any scale.
float LocalWidth(const engine::Node& node) {
    const engine::RectTransform& rect = node.Rect();
    const float parentWidth =
        node.Parent() ? LocalWidth(*node.Parent()) : static_cast<float>(engine::Screen::Width());
    // Anchors from 0 to 0.5 under a parent 1000 wide, with sizeDelta.x 20, give 0.5 * 1000 + 20 =
    // 520. A node without a parent measures against the screen width.
    return (rect.anchorMax.x - rect.anchorMin.x) * parentWidth + rect.sizeDelta.x;
}

}  // namespace

void TransformShrink::Shrink() {
    if (!TransformObject) {
        engine::Log::Warning("TransformShrink: no TransformObject to slide");
        return;
    }
    const engine::Vector2 position = TransformObject->Rect().anchoredPosition;
    if (firstTime) {
        OriginalLocation = position;
        // With x at 0, a width of 400 and 30 percent, the moved position is x = -120; y stays.
        MovedLocation = {position.x - LocalWidth(*TransformObject) * MovePercentage / 100.0f, position.y};
        firstTime = false;
    }
    SlideTo(MovedLocation);
}

void TransformShrink::Expand() {
    if (firstTime || !TransformObject) return;
    SlideTo(OriginalLocation);
}

void TransformShrink::SlideTo(engine::Vector2 target) {
    CurrentLocation = TransformObject->Rect().anchoredPosition;
    // The old slide must stop first, or two routines would write the position in the same frames.
    StopRoutine(slide_);
    slide_ = 0;
    if (!IsLive()) {
        // No frames reach a hidden slider; the panel goes straight to where the slide would end.
        TransformObject->Rect().anchoredPosition = target;
        return;
    }
    slide_ = StartRoutine(Slide(CurrentLocation, target));
}

engine::Routine TransformShrink::Slide(engine::Vector2 from, engine::Vector2 to) {
    float elapsed = 0.0f;
    while (elapsed < time) {
        const float fraction = elapsed / time;
        if (TransformObject) {
            TransformObject->Rect().anchoredPosition = {from.x + (to.x - from.x) * fraction,
                                                        from.y + (to.y - from.y) * fraction};
        }
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target, since the last fraction in the loop stays below 1; a time of
    // zero or less skips the loop and jumps here.
    if (TransformObject) TransformObject->Rect().anchoredPosition = to;
}

void TransformShrink::OnInstantiated(const engine::CloneMap& map) { TransformObject = map.Remap(TransformObject); }

}  // namespace vellora
