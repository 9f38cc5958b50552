/*
 * Turns the elapsed fraction of a tween into its eased fraction, as a pure function without state.
 * Inputs at or beyond either end return before the switch, so the curves run only strictly between
 * 0 and 1 and their rounding cannot disturb the end values.
 */
#include "engine/tween/Ease.h"

namespace engine {

float Eased(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN included
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutBack: {
            // The usual back curve with an overshoot of about 10 %.
            const float c = 1.70158f * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((c + 1.0f) * u - c) / 2.0f;
            }
            // The second half runs u from -1 to 0. At t = 0.75, u is -0.5 and the result is about
            // 1.1, the overshoot.
            float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::OutBack: {
            const float c = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
        case Ease::OutBounce: {
            // Four arcs, each a quarter as high as the one before.
            const float n = 7.5625f, d = 2.75f;
            const auto arc = [n](float u, float top) { return n * u * u + top; };
            // Neighbouring arcs meet at 1: at t = 1/d the first gives n/(d*d) = 1, and the second
            // gives 0.25 + 0.75.
            if (t < 1.0f / d) return arc(t, 0.0f);
            if (t < 2.0f / d) return arc(t - 1.5f / d, 0.75f);
            if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
            return arc(t - 2.625f / d, 0.984375f);
        }
    }
    return t;
}

}  // namespace engine
