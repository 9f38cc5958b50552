/*
 * Paints a two-tone checker over the box, then two crossing diagonals on top, straight through the
 * renderer's draw colour and blend mode, which are left changed.
 */
#include "engine/art/MissingMark.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void MissingMark::Draw(SDL_Renderer* renderer, const PixelRect& box, std::uint8_t alpha) {
    if (box.w <= 0 || box.h <= 0 || alpha == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A quarter of the shorter side, within 2 to 16 pixels: a 40 x 24 box gets cells of 6.
    const int cell = std::clamp(std::min(box.w, box.h) / 4, 2, 16);
    for (int y = 0; y < box.h; y += cell) {
        for (int x = 0; x < box.w; x += cell) {
            bool light = ((x + y) / cell) % 2 == 0;
            SDL_SetRenderDrawColor(renderer, light ? 255 : 48, 0, light ? 255 : 48, alpha);
            // Cells in the last column and row are cut off at the box's edge.
            SDL_Rect square{box.x + x, box.y + y, std::min(cell, box.w - x), std::min(cell, box.h - y)};
            SDL_RenderFillRect(renderer, &square);
        }
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, alpha);
    const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
    for (int thick = 0; thick < 2 && thick < box.w; ++thick) {
        SDL_RenderDrawLine(renderer, box.x + thick, box.y, right, bottom - thick);
        SDL_RenderDrawLine(renderer, box.x + thick, bottom, right, box.y + thick);
    }
}

}  // namespace engine
