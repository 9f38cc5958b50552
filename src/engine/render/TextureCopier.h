#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/SdlPointers.h"

namespace engine {

// Copies textures to what an SDL software renderer draws into, exactly as SDL_RenderCopy and SDL_RenderCopyF
// would, pixel for pixel. Where SDL takes its generic per-pixel path (a blended copy that is stretched or
// tinted or faded, which is what every animated picture and every text is), the copier blends the pixels
// itself, several at once, with SDL's own arithmetic and sampling; everything else is handed to SDL. Its own
// path needs textures made by MakeTexture and the target's pixels, and covers copies that lie wholly inside the
// viewport and clip rect; SDL does the rest.
class TextureCopier {
public:
    // The surface the renderer draws into at present; null when its pixels cannot be reached (a target texture).
    using Target = std::function<SDL_Surface*()>;

    TextureCopier(SDL_Renderer* renderer, Target target);

    // As SDL_RenderCopy / SDL_RenderCopyF with the texture's colour, alpha and blend modes.
    void Copy(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to);
    void Copy(SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect& to);

    // A texture holding `surface`'s pixels, as SDL_CreateTextureFromSurface makes it (same format, same pixels),
    // but one whose pixels the copier can read when the format is one it blends; null (SDL's error set) when no
    // texture can be made.
    static TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

private:
    // Blends `texture` itself when the copy is one it covers; false to leave it to SDL.
    bool Blend(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to);

    SDL_Renderer* renderer_;
    Target target_;
    std::vector<std::uint32_t> row_;      // a stretched copy's source pixels for one row
    std::vector<std::uint32_t> columns_;  // and the source column of each pixel of the row
};

}  // namespace engine
