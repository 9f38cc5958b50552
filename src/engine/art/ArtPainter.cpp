/*
 * Turns an image into texture copies. Draw runs the steps in order: Resolve finds the file and its
 * scanned source, SlotColors gathers the palette, Place gets a texture from the cache and computes
 * where it goes, and Copy tints and draws it. A failure in the first three leaves the placement
 * without a texture, which Draw shows as the missing mark. Partial fills and gradient bands are
 * both cut out by nested clip scopes around whole copies, so neither needs a rasterisation of its
 * own.
 */
#include "engine/art/ArtPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/art/MissingMark.h"
#include "engine/art/NineSlice.h"
#include "engine/art/SpriteTable.h"
#include "engine/render/GradientBands.h"
#include "engine/render/TextureCopier.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

int Round(float value) { return static_cast<int>(std::lround(value)); }

// Rounds the edges rather than the size, so rects that share an edge still share it afterwards.
// With x 0.4 and w 1.2 the edges become 0 and 2, giving a width of 2 where rounding w alone would
// give 1.
PixelRect Snap(const SDL_FRect& rect) {
    int x0 = Round(rect.x), y0 = Round(rect.y);
    return {x0, y0, Round(rect.x + rect.w) - x0, Round(rect.y + rect.h) - y0};
}

SDL_Rect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// Keeps drawing inside a rect (and inside any clip already set) while it lives.
class ClipScope {
public:
    // Without a clip the scope stays inactive, and its destructor leaves the renderer's clip
    // alone.
    ClipScope(SDL_Renderer* renderer, const std::optional<PixelRect>& clip) : renderer_(renderer) {
        if (!clip) return;
        active_ = true;
        hadClip_ = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        if (hadClip_) SDL_RenderGetClipRect(renderer, &previous_);
        SDL_Rect wanted = ToSdl(*clip), shown{};
        if (!hadClip_) {
            shown = wanted;
        } else if (!SDL_IntersectRect(&wanted, &previous_, &shown)) {
            shown = {0, 0, 0, 0};
        }
        // An empty result is only recorded and the renderer's clip stays as it was, so callers
        // must check Empty before drawing.
        empty_ = shown.w <= 0 || shown.h <= 0;
        if (!empty_) SDL_RenderSetClipRect(renderer, &shown);
    }
    ~ClipScope() {
        if (!active_ || empty_) return;
        // A null rect turns clipping off, which is the state found when there was no earlier clip.
        SDL_RenderSetClipRect(renderer_, hadClip_ ? &previous_ : nullptr);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // Whether nothing at all can show.
    bool Empty() const { return empty_; }

private:
    SDL_Renderer* renderer_;
    bool active_ = false;
    bool hadClip_ = false;
    bool empty_ = false;
    SDL_Rect previous_{};
};

}  // namespace

// What Resolve finds out about an image. The entry stays null for an image given by file, which
// then has no sprite colours and no slices to fall back on.
struct ArtPainter::Art {
    const SpriteEntry* entry = nullptr;
    std::filesystem::path file;
    std::string usedBy;  // for messages: the sprite's name, if any
    const SvgSource* source = nullptr;
};

// Where and how a picture is drawn. The patches are filled only when sliced is set; otherwise the
// whole texture goes to the drawn rect.
struct ArtPainter::Placement {
    SDL_Texture* texture = nullptr;  // null: the picture cannot be drawn
    SDL_FRect drawn{};
    bool sliced = false;
    std::vector<NineSlice::Patch> patches;
};

ArtPainter::ArtPainter(SDL_Renderer* renderer, TextureCopier& copier, std::size_t byteBound)
    : renderer_(renderer), copier_(copier), cache_(renderer, byteBound) {}

void ArtPainter::ReportOnce(const std::string& key, const std::string& message) {
    // The keys start with "sprite" or "slot", so the two kinds of message cannot silence each
    // other.
    if (reported_.insert(key).second) Log::Error(message);
}

ArtPainter::Art ArtPainter::Resolve(const Image& image) {
    const SpriteTable& table = SpriteTable::Current();
    Art art;
    if (!image.Sprite().empty()) {
        art.usedBy = "sprite \"" + image.Sprite() + "\"";
        art.entry = table.Find(image.Sprite());
        if (!art.entry) {
            ReportOnce("sprite\n" + image.Sprite(), "Unknown sprite \"" + image.Sprite() + "\"");
            return art;
        }
        art.file = art.entry->file;
    } else {
        art.file = image.ArtFile();
        // Relative paths count from the sprite table's folder, not from the working directory.
        if (art.file.is_relative()) art.file = table.Folder() / art.file;
    }
    art.source = cache_.Source(art.file, art.usedBy);
    return art;
}

std::optional<std::map<std::string, Color>> ArtPainter::SlotColors(const Image& image, const Art& art) {
    auto colorOf = [&](const std::string& slot) -> const Color* {
        if (auto given = image.SlotColors().find(slot); given != image.SlotColors().end()) return &given->second;
        if (!art.entry) return nullptr;
        auto own = art.entry->colors.find(slot);
        return own == art.entry->colors.end() ? nullptr : &own->second;
    };
    std::map<std::string, Color> colors;
    bool complete = true;
    for (const std::string& slot : art.source->Slots()) {
        if (const Color* color = colorOf(slot)) {
            colors[slot] = *color;
            continue;
        }
        // The loop goes on after a gap, so one draw reports all the slots that lack a colour.
        complete = false;
        const std::string picture = art.file.string() + (art.usedBy.empty() ? "" : " (" + art.usedBy + ")");
        ReportOnce("slot\n" + art.file.string() + "\n" + slot,
                   "The picture " + picture + " has no colour for its slot \"" + slot + "\"");
    }
    if (!complete) return std::nullopt;
    return colors;
}

ArtPainter::Placement ArtPainter::Place(const Art& art, const std::map<std::string, Color>& colors,
                                        const SDL_FRect& target, Vector2 size, float pixelScale) {
    const Vector2 own = art.source->Size();
    Placement placement;
    placement.drawn = target;
    // The largest scale that keeps both sides within MaxSide: a 100 x 50 view box gives min(40.96,
    // 81.92), so at most 4096 x 2048 pixels.
    const float largest = std::min(ArtCache::MaxSide / own.x, ArtCache::MaxSide / own.y);
    if (art.entry && art.entry->slice) {
        // Borders of so many view-box units are drawn at as many canvas units, shrunk to fit a small rect; the
        // picture is rasterised at that size alone, whatever the rect, and stretched between its borders.
        const Padding& insets = *art.entry->slice;
        // Take a 32 x 32 picture with borders of 8, a rect 8 units wide and tall, and a pixel
        // scale of 2. The borders need 16 units, so shrink is 0.5 and the scale 1, giving a 32 x
        // 32 texture. The 16 pixel target then gets two borders of 8 pixels and no centre.
        const float shrink = NineSlice::Fit(insets, size.x, size.y);
        const float scale = std::min(pixelScale * shrink, largest);
        // At least one pixel a side, as a tiny scale would otherwise round to an empty picture.
        const int width = std::max(1, Round(own.x * scale)), height = std::max(1, Round(own.y * scale));
        placement.texture = cache_.Picture(art.file, *art.source, width, height, colors, art.usedBy);
        placement.sliced = true;
        // Taken from the rounded pixel size, so the source borders match the texture that was
        // really made.
        const float sourceX = width / own.x, sourceY = height / own.y;
        const float targetX = target.w / size.x * shrink, targetY = target.h / size.y * shrink;
        placement.patches = NineSlice::Patches(
            width, height,
            {.left = insets.left * sourceX, .right = insets.right * sourceX, .top = insets.top * sourceY,
             .bottom = insets.bottom * sourceY},
            target.x, target.y, target.x + target.w, target.y + target.h,
            {.left = insets.left * targetX, .right = insets.right * targetX, .top = insets.top * targetY,
             .bottom = insets.bottom * targetY});
        return placement;
    }
    // The picture keeps its shape, as large as the rect allows, centred in it.
    const float boxWidth = size.x * pixelScale, boxHeight = size.y * pixelScale;
    // A 100 x 50 picture in a 60 x 60 rect at pixel scale 2 has a 120 x 120 box. The scale is
    // min(1.2, 2.4), so the texture is 120 x 60, and in a target of 120 x 120 it sits 30 pixels
    // down.
    const float scale = std::min({boxWidth / own.x, boxHeight / own.y, largest});
    const int width = std::max(1, Round(own.x * scale)), height = std::max(1, Round(own.y * scale));
    placement.texture = cache_.Picture(art.file, *art.source, width, height, colors, art.usedBy);
    // The ratio of target to box carries the node's own scale: a target twice the box doubles the
    // drawn size of the same texture.
    placement.drawn.w = width * target.w / boxWidth;
    placement.drawn.h = height * target.h / boxHeight;
    placement.drawn.x = std::round(target.x + (target.w - placement.drawn.w) / 2.0f);
    placement.drawn.y = std::round(target.y + (target.h - placement.drawn.h) / 2.0f);
    return placement;
}

void ArtPainter::Draw(const Image& image, float alpha, const SDL_FRect& target, Vector2 size, float pixelScale) {
    const Uint8 alphaByte = Color::ToByte(alpha);
    const float fill = image.Filled() ? image.FillAmount() : 1.0f;
    // Written as negated comparisons so that NaN is turned away too. Place divides by both sides
    // of size, so they must be above zero from here on.
    if (alphaByte == 0 || !(fill > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f)) return;

    Placement placement;
    // Set before resolving, so that the missing mark covers the whole target when no placement is
    // made.
    placement.drawn = target;
    if (Art art = Resolve(image); art.source) {
        if (auto colors = SlotColors(image, art)) placement = Place(art, *colors, target, size, pixelScale);
    }
    std::optional<PixelRect> clip;
    const SDL_FRect& drawn = placement.drawn;
    // The fill runs from the left edge of the drawn picture, not of the target: 120 pixels at a
    // fill of 0.25 show the first 30.
    if (fill < 1.0f) clip = Snap({drawn.x, drawn.y, drawn.w * fill, drawn.h});
    // Opened ahead of the missing mark, so a partly filled image shows only part of the mark as
    // well.
    ClipScope scope(renderer_, clip);
    if (scope.Empty()) return;
    if (!placement.texture) {
        MissingMark::Draw(renderer_, Snap(drawn), alphaByte);
        return;
    }
    const Color& tint = image.GetColor();
    const Gradient* gradient = GradientBands::Of(image);
    if (!gradient) {
        Copy(placement, tint, alphaByte);
        return;
    }
    // Each band of rows drawn on its own, in the band's colour.
    GradientBands::ForEach(*gradient, drawn, [&](const SDL_FRect& rows, const Color& band) {
        // Nests inside the fill's clip, which is restored after each band. The whole picture is
        // copied each time and the clip picks the rows.
        ClipScope bandScope(renderer_, Snap(rows));
        if (bandScope.Empty()) return;
        const Color color = GradientBands::Multiply(tint, band);
        Copy(placement, color, Color::ToByte(color.a * alpha));
    });
}

void ArtPainter::Copy(const Placement& placement, const Color& tint, Uint8 alphaByte) {
    // Colour and alpha are state of the texture, which the cache may share between images, so both
    // are set before every copy.
    SDL_SetTextureColorMod(placement.texture, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(placement.texture, alphaByte);
    if (!placement.sliced) {
        copier_.Copy(placement.texture, nullptr, placement.drawn);
        return;
    }
    for (const NineSlice::Patch& patch : placement.patches) {
        SDL_Rect from = ToSdl(patch.source), to = ToSdl(patch.target);
        copier_.Copy(placement.texture, &from, to);
    }
}

}  // namespace engine
