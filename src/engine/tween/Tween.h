#pragma once
#include <functional>

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class CanvasGroup;
class Node;

// Values moved over game time: scale shakes, punches and moves of a node, fades of a canvas group, or any float.
// A tween takes its start value when it is made and moves from the next frame on; it ends exactly on its end
// value and then runs its completion. A tween stops quietly (no completion) once its target is destroyed.
// Every call returns the tween's id (0 when no engine runs; nothing happens then).
class Tween {
public:
    using Callback = std::function<void()>;

    // Moves `target`'s local scale to `to`.
    static TweenId ScaleTo(Node& target, Vector2 to, float duration, Ease ease = Ease::OutQuad,
                           Callback onComplete = {});

    // Shakes the local scale about its value now and brings it back there: about `vibrato` swings a second (at
    // least two), each to a point `strength` away in a direction that turns half a circle, give or take up to
    // `randomness` degrees (0..180), from the last; with `fadeOut` the points close in to nothing. The ease shapes
    // each swing. Directions come from Random::Current.
    static TweenId ShakeScale(Node& target, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut, Ease ease, Callback onComplete = {});

    // Pushes the local scale by `punch` and lets it spring back to its value now, swinging `vibrato` times past
    // the start on the way, each swing back `elasticity` (0..1) as far as the push before it, all shrinking as
    // they go. The ease shapes each swing.
    static TweenId PunchScale(Node& target, Vector2 punch, float duration, int vibrato, float elasticity, Ease ease,
                              Callback onComplete = {});

    // Moves the group's alpha to `to`.
    static TweenId Fade(CanvasGroup& target, float to, float duration, Ease ease = Ease::OutQuad,
                        Callback onComplete = {});

    // Moves a float from `from` to `to`, handing each value to `apply`; the tween belongs to `target`.
    static TweenId Value(Object& target, float from, float to, float duration, Ease ease,
                         std::function<void(float)> apply, Callback onComplete = {});

    // Stops one tween; with `complete`, it is set to its end value and its completion runs.
    static void Kill(TweenId id, bool complete = false);
    // Stops every tween of `target` (a node for its scale tweens, a group for its fades); returns how many.
    static int KillAll(const Object& target, bool complete = false);
    // Started and neither ended, killed nor left without its target.
    static bool IsActive(TweenId id);
};

}  // namespace engine
