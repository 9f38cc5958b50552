#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "engine/Geometry.h"
#include "engine/art/ArtCache.h"

namespace engine {

class Image;
class TextureCopier;

// Draws the pictures of images: resolves a sprite name through the current sprite table, fills the picture's
// palette slots (the image's colours first, then the sprite's), rasterises it at the pixel size it is drawn
// and draws it tinted (row by row under a gradient effect), nine-sliced when its sprite says so. What cannot
// be drawn is logged once and shown as the missing-picture mark.
class ArtPainter {
public:
    // Draws through `renderer`, copying pictures with `copier` (which draws for the same renderer).
    ArtPainter(SDL_Renderer* renderer, TextureCopier& copier, std::size_t byteBound = ArtCache::DefaultByteBound);

    // Draws `image`'s picture into `target` (pixels of the surface, y down), shown at `alpha`. `size` is the
    // image's rect in canvas units before its node's scale, and `pixelScale` the pixels a canvas unit is
    // rasterised at: the picture is rasterised at their product, so scaling a node does not rasterise again.
    void Draw(const Image& image, float alpha, const SDL_FRect& target, Vector2 size, float pixelScale);

    // Starts a frame (pictures drawn in it stay cached while it lasts).
    void NextFrame() { cache_.NextFrame(); }
    std::uint64_t Rasterizations() const { return cache_.Rasterizations(); }
    std::size_t TextureBytes() const { return cache_.Bytes(); }

private:
    struct Art;
    struct Placement;

    // The picture an image shows; no source when there is none to draw (logged).
    Art Resolve(const Image& image);
    // The colours of the picture's slots; none when a slot has no colour (logged).
    std::optional<std::map<std::string, Color>> SlotColors(const Image& image, const Art& art);
    // The picture rasterised for `target` and where it goes.
    Placement Place(const Art& art, const std::map<std::string, Color>& colors, const SDL_FRect& target,
                    Vector2 size, float pixelScale);
    // Copies the placed picture tinted by `tint`, at `alphaByte`.
    void Copy(const Placement& placement, const Color& tint, Uint8 alphaByte);
    // Logs `message` unless `key` was logged before.
    void ReportOnce(const std::string& key, const std::string& message);

    SDL_Renderer* renderer_;
    TextureCopier& copier_;
    ArtCache cache_;
    std::set<std::string> reported_;
};

}  // namespace engine
