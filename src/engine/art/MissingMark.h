#pragma once
#include <cstdint>

#include "engine/art/NineSlice.h"

struct SDL_Renderer;

namespace engine {

// What stands where a picture cannot be drawn (an unknown sprite, a missing or broken file, a slot without a
// colour): a magenta and dark checker crossed out in white, drawn in code so it needs no file of its own.
class MissingMark {
public:
    static void Draw(SDL_Renderer* renderer, const PixelRect& box, std::uint8_t alpha);
};

}  // namespace engine
