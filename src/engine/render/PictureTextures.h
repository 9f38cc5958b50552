#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/render/Pixels.h"
#include "engine/render/SdlPointers.h"
#include "engine/render/TextureCopier.h"
#include "engine/ui/Color.h"

namespace engine {

// The textures of pictures made while the game runs (screen captures shown by an Image): one per picture, made
// the first time it is drawn and kept, by the picture's identity, for as long as someone holds the picture.
class PictureTextures {
public:
    PictureTextures(SDL_Renderer* renderer, TextureCopier& copier) : renderer_(renderer), copier_(copier) {}

    // Draws the whole picture keeping its shape, as large as `target` (output pixels) allows and centred in it,
    // tinted by `tint` at `alpha`. An empty picture, or one no texture can be made of (logged), shows the
    // missing-picture mark.
    void Draw(const std::shared_ptr<const Pixels>& picture, const Color& tint, std::uint8_t alpha,
              const SDL_FRect& target);
    // Frees the textures of pictures no one holds any more.
    void ForgetDropped();
    std::size_t Count() const { return kept_.size(); }

private:
    struct Kept {
        std::weak_ptr<const Pixels> picture;
        TexturePtr texture;  // null when none could be made
    };
    SDL_Texture* TextureOf(const std::shared_ptr<const Pixels>& picture);

    SDL_Renderer* renderer_;
    TextureCopier& copier_;
    std::map<const Pixels*, Kept> kept_;
};

}  // namespace engine
