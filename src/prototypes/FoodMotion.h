#pragma once
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"

namespace vellora {

// The small moves of the earlier food table, on the canvas: a food squashed by a bite or a sip, the plate
// shaken by a bite. The table was laid out in metres; here a metre is CanvasUnitsPerMetre canvas units.
class FoodMotion {
public:
    static constexpr float CanvasUnitsPerMetre = 100.0f;
    static constexpr float ShakeMetres = 0.045f;

    // Moves `node`'s anchored position from where it is to `to` in `seconds` of game time.
    static void MoveTo(engine::Node& node, engine::Vector2 to, float seconds, engine::Ease ease = engine::Ease::Linear);

    // Squashes to four fifths of the scale it has now in 0.1 s, then springs back in 0.1 s.
    static engine::Routine Squash(engine::Ref<engine::Node> food);
    // Shakes the plate along x about where it stands and leaves it there.
    static engine::Routine Shake(engine::Ref<engine::Node> plate);
};

}  // namespace vellora
