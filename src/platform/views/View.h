#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
class CanvasGroup;
}

namespace platform {

// A node that is shown and hidden with an animation: it fades in from transparent while growing from a little
// smaller to its own scale, and the reverse. A hidden view's node is inactive. The animation runs on game time;
// a show or hide that comes while the other runs turns it round from where it is.
//
// Visible means from the start of a show until a hide has completed. Visibility is the animation's progress:
// 0 hidden, exactly 1 fully shown. The view's controls take taps from the start of a show until a hide starts.
class View : public engine::Component {
public:
    static constexpr float DefaultDuration = 0.25f;

    View() = default;
    // A copy (a popup instance) takes the state but no running animation.
    View(const View& other);

    bool IsVisible() const { return visible_; }
    // A hide is under way: still visible, and on its way out.
    bool IsHiding() const { return visible_ && tween_ != 0 && tweenTarget_ == 0.0f; }
    float Visibility() const { return visibility_; }
    float Duration() const { return duration_; }
    // Seconds of a whole show or hide; 0 or less makes every show and hide instant.
    void SetDuration(float seconds) { duration_ = seconds; }

    void Show(bool instant);
    void Hide(bool instant);

    // Takes the node's activity now as shown or hidden, and its scale now as the scale it is shown at. Called
    // when the view is registered.
    void Adopt();

    // The view became visible (a show started while it was hidden).
    engine::Event<> shown;
    // A hide completed: the view is no longer visible.
    engine::Event<> hidden;
    // Every change of Visibility().
    engine::Event<float> visibilityChanged;

private:
    // The scale a hidden view shrinks to, as a fraction of its own.
    static constexpr float HiddenScale = 0.9f;

    void MoveTo(float visibility, bool instant);
    void Apply(float visibility);
    void HideDone();
    engine::CanvasGroup& Group();

    bool visible_ = false;
    float visibility_ = 0.0f;
    float duration_ = DefaultDuration;
    engine::Vector2 shownScale_{1.0f, 1.0f};
    engine::TweenId tween_ = 0;
    float tweenTarget_ = 0.0f;
};

}  // namespace platform
