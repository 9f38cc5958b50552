#pragma once
#include <string_view>

#include "engine/render/Pixels.h"

struct SDL_Surface;

namespace engine {

// A sprite of the current table rasterised on its own, for a picture shown outside the canvas (the window's
// icon).
class SpriteRaster {
public:
    // `sprite` as large as fits `width` x `height` pixels keeping its shape, in its own slot colours, for the
    // caller to free; null when it cannot be drawn (an unknown name, an unreadable file, a slot without a colour, a picture that does not parse),
    // which is logged naming it.
    static SDL_Surface* Rasterize(std::string_view sprite, int width, int height);
    // The same, laid on white, as a picture; an empty one when it cannot be drawn.
    static Pixels RasterizePixels(std::string_view sprite, int width, int height);
};

}  // namespace engine
