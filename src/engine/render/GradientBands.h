#pragma once
#include <functional>

#include <SDL2/SDL.h>

#include "engine/ui/Color.h"

namespace engine {

class Gradient;
class Image;

// Cuts a drawn rect into horizontal bands of whole pixel rows, each with the colour of an image's gradient
// effect at the band's middle; a tall rect is cut into at most MaxBands, fine enough that no step shows.
class GradientBands {
public:
    static constexpr int MaxBands = 128;

    // The enabled gradient effect with colours on `image`'s node; null when there is none.
    static const Gradient* Of(const Image& image);

    // Calls `band` for each band of `target` (pixels, y down), top first, with its rows (full width of
    // `target`, whose x it keeps) and its colour.
    static void ForEach(const Gradient& gradient, const SDL_FRect& target,
                        const std::function<void(const SDL_FRect& rows, const Color& color)>& band);

    // `a` multiplied by `b`, channel by channel.
    static Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

}  // namespace engine
