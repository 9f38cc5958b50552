/*
 * Draws a single sprite to a surface or to plain RGB pixels, without the texture cache: the file
 * is read again on every call. RasterizePixels builds on Rasterize, then converts the surface and
 * blends it onto white. Failures are logged where they occur and come back as null or as an empty
 * picture.
 */
#include "engine/art/SpriteRaster.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/art/SpriteTable.h"
#include "engine/art/SvgSource.h"

namespace engine {

SDL_Surface* SpriteRaster::Rasterize(std::string_view sprite, int width, int height) {
    const std::string name = "the sprite \"" + std::string(sprite) + "\"";
    const SpriteEntry* entry = SpriteTable::Current().Find(sprite);
    if (!entry) {
        Log::Error("Cannot draw " + name + ": there is no such sprite");
        return nullptr;
    }
    try {
        const SvgSource source = SvgSource::Read(entry->file);
        // Checked before rasterising, so that the log can name the slot that lacks a colour.
        for (const std::string& slot : source.Slots()) {
            if (!entry->colors.contains(slot)) {
                Log::Error("Cannot draw " + name + ": it has no colour for its slot \"" + slot + "\"");
                return nullptr;
            }
        }
        SDL_Surface* surface = source.Rasterize(entry->colors, width, height);
        if (!surface) Log::Error("Cannot draw " + name + " (" + entry->file.string() + "): " + IMG_GetError());
        return surface;
    } catch (const std::runtime_error& error) {
        // The fault names the file.
        Log::Error("Cannot draw " + name + ": " + error.what());
        return nullptr;
    }
}

Pixels SpriteRaster::RasterizePixels(std::string_view sprite, int width, int height) {
    Pixels pixels;
    SDL_Surface* drawn = Rasterize(sprite, width, height);
    // Rasterize has already logged the reason.
    if (!drawn) return pixels;
    // This format puts the bytes in the order R, G, B, A on any platform, which the loop below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        Log::Error("Cannot draw the sprite \"" + std::string(sprite) + "\": " + SDL_GetError());
        return pixels;
    }
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgb.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 3);
    std::size_t at = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, at += 3) {
            const Uint8* source = row + x * 4;
            // Adding 127 rounds the division to the nearest value: black at alpha 128 gives (0 +
            // 255 * 127 + 127) / 255 = 127.
            for (int channel = 0; channel < 3; ++channel) {
                // Over white: what the picture leaves transparent is paper.
                pixels.rgb[at + channel] =
                    static_cast<std::uint8_t>((source[channel] * source[3] + 255 * (255 - source[3]) + 127) / 255);
            }
        }
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace engine
