#pragma once
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Text;
class TextureCopier;

// Draws texts through an SDL renderer. A text is rasterised once per change of its content, its wrap width, the
// pixel scale, the fonts or the inline pictures, and kept as a texture; drawing it again only tints and copies
// that texture. Lines are broken and measured by the TextMeasurer in canvas units, so a drawn text has the size
// its layout asked for; its characters are rasterised at the font size times the pixel scale, so a text drawn
// larger than the canvas stays sharp.
class TextRasterizer {
public:
    // The texture of an inline picture's file; null draws a square in the text's colour instead.
    using SpriteTexture = std::function<SDL_Texture*(const std::string& file)>;
    // A world rect in the target's pixels (at the pixel scale).
    using ToPixels = std::function<SDL_FRect(const Rect& world)>;

    // Draws through `renderer`, copying textures with `copier` (which draws for the same renderer).
    TextRasterizer(SDL_Renderer* renderer, TextureCopier& copier, SpriteTexture sprites, ToPixels toPixels);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Draws `text` in its node's world rect `world`, its alpha multiplied by `alpha`, at `pixelScale` pixels of
    // the target to a canvas unit.
    void Draw(Text& text, float alpha, const Rect& world, float pixelScale);
    // Drops the textures of destroyed texts.
    void ForgetDestroyed();
    // Texts rasterised since creation.
    std::uint64_t Rasterizations() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
