/*
 * Animates a node between hidden and shown. Show and Hide choose the target and whether taps are
 * taken, MoveTo runs a single tween towards it or jumps there, and Apply turns each step into
 * alpha, scale and an event. Reaching 0 ends in HideDone, which alone ends a view's visibility
 * after a hide.
 */
#include "platform/views/View.h"

#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace platform {

// The tween id stays 0 because a running tween belongs to the original, and listeners of the
// original's events are not taken over.
View::View(const View& other)
    : Component(other),
      visible_(other.visible_),
      visibility_(other.visibility_),
      duration_(other.duration_),
      shownScale_(other.shownScale_) {}

void View::Adopt() {
    engine::Tween::Kill(tween_);
    tween_ = 0;
    visible_ = GetNode().ActiveSelf();
    shownScale_ = std::as_const(GetNode()).Rect().localScale;
    Group().SetInteractable(visible_);
    Apply(visible_ ? 1.0f : 0.0f);
}

void View::Show(bool instant) {
    const bool appearing = !visible_;
    if (appearing) {
        visible_ = true;
        GetNode().SetActive(true);
    }
    Group().SetInteractable(true);
    MoveTo(1.0f, instant);
    // Raised after MoveTo, so listeners of an instant show already see visibility 1. A show that
    // turns round a running hide raises nothing, as the view was visible all along.
    if (appearing) shown.Invoke();
}

void View::Hide(bool instant) {
    if (!visible_) return;
    // From now on its controls take no taps: a tap during the hide would act a second time (a popup's action,
    // a panel's back button). The view still catches them, so they do not reach what lies below either.
    Group().SetInteractable(false);
    MoveTo(0.0f, instant);
}

void View::MoveTo(float visibility, bool instant) {
    if (tween_ != 0 && tweenTarget_ == visibility && !instant) return;  // already on its way there
    engine::Tween::Kill(tween_);
    tween_ = 0;
    // The time shrinks with the distance left: a hide begun at visibility 0.4 with a duration of
    // 0.25 takes 0.1 seconds.
    const float seconds = std::abs(visibility - visibility_) * duration_;
    if (!instant && seconds > 0.0f) {
        tweenTarget_ = visibility;
        tween_ = engine::Tween::Value(
            *this, visibility_, visibility, seconds, engine::Ease::Linear, [this](float value) { Apply(value); },
            [this, visibility] {
                // Cleared before HideDone, so a hidden listener that calls Show can start a new
                // tween without its id being overwritten here.
                tween_ = 0;
                if (visibility == 0.0f) HideDone();
            });
        // An id of 0 means that no tween is running, so the end state is applied at once below.
        if (tween_ != 0) return;
    }
    Apply(visibility);
    if (visibility == 0.0f) HideDone();
}

void View::Apply(float visibility) {
    Group().SetAlpha(visibility);
    // At visibility 0.5 the alpha is 0.5, OutQuad gives 0.75, and the scale is 0.9 + 0.1 * 0.75 =
    // 0.975 of the shown scale.
    const float grow = std::lerp(HiddenScale, 1.0f, engine::Eased(engine::Ease::OutQuad, visibility));
    GetNode().Rect().localScale = {shownScale_.x * grow, shownScale_.y * grow};
    if (visibility != visibility_) {
        visibility_ = visibility;
        visibilityChanged.Invoke(visibility);
    }
}

void View::HideDone() {
    // State and node are settled before the event, so a listener may show the view again.
    visible_ = false;
    GetNode().SetActive(false);
    hidden.Invoke();
}

engine::CanvasGroup& View::Group() {
    if (auto* group = GetNode().GetComponent<engine::CanvasGroup>()) return *group;
    return GetNode().AddComponent<engine::CanvasGroup>();
}

}  // namespace platform
