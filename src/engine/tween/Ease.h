#pragma once

namespace engine {

// How a tween spends its time: the fraction of the way done at a fraction `t` of its duration.
enum class Ease {
    Linear,
    OutQuad,    // fast start, gentle stop
    InOutBack,  // pulls back a little before leaving and overshoots a little before settling
    OutBack,    // overshoots a little before settling
    OutBounce,  // lands and bounces a few times, each lower, before it rests
};

// The eased fraction for `t` in 0..1 (t is clamped). 0 gives 0 and 1 gives 1 exactly; the back curves leave 0..1
// on the way.
float Eased(Ease ease, float t);

}  // namespace engine
