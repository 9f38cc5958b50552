/*
 * Draws pictures through textures that are made on first use and kept by the picture's address.
 * Draw asks TextureOf for the texture, fits it into the target and copies it, or draws the missing
 * mark when there is none. The cache holds pictures only weakly, so it doesn't keep them alive;
 * ForgetDropped has to be called to release the textures of those that are gone.
 */
#include "engine/render/PictureTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/art/MissingMark.h"

namespace engine {

void PictureTextures::Draw(const std::shared_ptr<const Pixels>& picture, const Color& tint, std::uint8_t alpha,
                           const SDL_FRect& target) {
    SDL_Texture* texture = picture && !picture->Empty() ? TextureOf(picture) : nullptr;
    if (!texture) {
        // The edges are rounded rather than the size: x 10.4 with width 5.3 runs from 10 to 16, so
        // the mark is 6 wide.
        const int left = static_cast<int>(std::lround(target.x)), top = static_cast<int>(std::lround(target.y));
        MissingMark::Draw(renderer_,
                          {left, top, static_cast<int>(std::lround(target.x + target.w)) - left,
                           static_cast<int>(std::lround(target.y + target.h)) - top},
                          alpha);
        return;
    }
    // The smaller ratio keeps the proportions: a 200 x 100 picture in a 100 x 100 target is scaled
    // by 0.5 to 100 x 50 and starts 25 below the top.
    const float scale = std::min(target.w / static_cast<float>(picture->width),
                                 target.h / static_cast<float>(picture->height));
    SDL_FRect drawn{0.0f, 0.0f, picture->width * scale, picture->height * scale};
    drawn.x = std::round(target.x + (target.w - drawn.w) / 2.0f);
    drawn.y = std::round(target.y + (target.h - drawn.h) / 2.0f);
    // The texture is shared by every draw of this picture and keeps its last modulation, so both
    // are set each time. Opacity comes from `alpha` alone; the tint's own alpha isn't read.
    SDL_SetTextureColorMod(texture, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    copier_.Copy(texture, nullptr, drawn);
}

void PictureTextures::ForgetDropped() {
    std::erase_if(kept_, [](const auto& entry) { return entry.second.picture.expired(); });
}

SDL_Texture* PictureTextures::TextureOf(const std::shared_ptr<const Pixels>& picture) {
    auto found = kept_.find(picture.get());
    // A picture made where a dropped one lay has the same address: its texture is made afresh.
    if (found != kept_.end() && found->second.picture.lock() == picture) return found->second.texture.get();
    Kept kept{picture, nullptr};
    // Three bytes per pixel are required, as SDL would otherwise read beyond the end of a short
    // buffer.
    if (picture->rgb.size() != static_cast<std::size_t>(picture->width) * picture->height * 3) {
        Log::Error("A picture of " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                   " pixels holds " + std::to_string(picture->rgb.size()) + " bytes: not shown");
        // The entry is kept without a texture, so later draws find it and show the mark without
        // logging again.
        kept_.insert_or_assign(picture.get(), std::move(kept));
        return nullptr;
    }
    // The rows are read in place; the copier blends 32-bit textures itself, so the picture is converted once.
    SurfacePtr rows(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture->rgb.data()), picture->width,
                                                       picture->height, 24, picture->width * 3,
                                                       SDL_PIXELFORMAT_RGB24));
    // The conversion makes its own copy of the pixels, so the result no longer depends on the
    // picture's memory.
    SurfacePtr converted(rows ? SDL_ConvertSurfaceFormat(rows.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (converted) kept.texture = TextureCopier::MakeTexture(renderer_, converted.get());
    if (kept.texture) {
        SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_BLEND);
    } else {
        Log::Error("Cannot show a picture of " + std::to_string(picture->width) + " x " +
                   std::to_string(picture->height) + " pixels: " + SDL_GetError());
    }
    // Taken before the move below empties `kept`; the map entry then owns the texture.
    SDL_Texture* texture = kept.texture.get();
    // Assigns rather than just inserts, because a dropped picture's entry may still sit under this
    // address.
    kept_.insert_or_assign(picture.get(), std::move(kept));
    return texture;
}

}  // namespace engine
