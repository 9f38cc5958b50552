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

}  // namespace engine
